// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/EngineCommands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ai/BearoffDb.h"
#include "ai/Choice.h"
#include "ai/Cube.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/GnubgId.h"
#include "ai/MoveSearch.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "ai/PositionId.h"
#include "ai/RaceNet.h"
#include "ai/SearchBoard.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "tools/AnalyseCommand.h"
#include "tools/ContactCommands.h"
#include "tools/MatchCommands.h"
#include "tools/RaceTraining.h"
#include "tools/RecordedSelfPlay.h"
#include "tools/SelfPlay.h"
#include "tools/Training.h"

namespace lodrin {

namespace {

using engine::SearchResult;
using engine::SearchTask;

// Each command handler takes these three references: answers and reports are written to out, usage
// and refusals to err, and RunQuestions reads its questions from in. The struct owns nothing, so
// the streams handed to RunEngine have to outlive the call. Passing them in, rather than naming
// the global streams, lets a caller run a command against string streams.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The commands, for --help on standard output and after a mistake on the
// error output.
void WriteUsage(std::ostream& to) {
    to << "usage:\n"
          "  lodrin-engine best --side computer|human [--doubles-defeated] [--level L]\n"
          "      [ID DICE]\n"
          "  lodrin-engine moves --side computer|human [--doubles-defeated] [--level L]\n"
          "      [ID DICE]\n"
          "  lodrin-engine estimate [ID]\n"
          "  lodrin-engine gnubgid [ID DICE|- CUBE centre|computer|human computer|human]\n"
          "  lodrin-engine gnubgid [GNUBGID]\n"
          "  lodrin-engine selfplay --games N [--seed S] [--level L [--against L]\n"
          "      [--cube] [--doubles-defeated]] [--threads T]\n"
          "  lodrin-engine bench [--level L]\n"
          "  lodrin-engine train --games N --output FILE [--seed S] [--threads T]\n"
          "      [--hidden H] [--check-every N] [--check-games N] [--start FILE]\n"
          "      [--alpha A] [--alpha-least A]\n"
          "  lodrin-engine train-race --output FILE [--games N] [--seed S] [--threads T]\n"
          "      [--hidden H] [--rounds R] [--epochs E] [--start FILE] [--weights FILE]\n"
          "  lodrin-engine export-mat [--match N] FILE\n"
          "  lodrin-engine analyse FILE [--json] [--ply 0|1|2] [--weights FILE]\n"
          "  lodrin-engine hint [--weights FILE] [--no-bearoff]\n"
          "  lodrin-engine selfplay --record FILE [--games N] [--seed S] [--level L]\n"
          "      [--against L] [--cube] [--threads T] [--ply P]\n"
          "  lodrin-engine selfplay --match N --games M [--seed S] [--level L\n"
          "      [--against L]] [--against-money] [--threads T] [--ply P]\n"
          "      [--mat-folder DIR]\n"
          "  lodrin-engine best --match N [--score C-H] [--crawford] --side computer|human\n"
          "      [--level L] [ID DICE]\n"
          "  lodrin-engine gnubgid --match N [--score C-H] [--crawford]\n"
          "      [ID DICE|- CUBE centre|computer|human computer|human]\n"
          "  lodrin-engine cube [--level L] [--chances] [GNUBGID]\n"
          "  lodrin-engine --help\n"
          "levels L: standard (the default) or expert; with expert, --weights FILE\n"
          "names the weights (else the program's own) and --race-weights FILE the\n"
          "race network's, --ply 1 looks one roll ahead and --ply 2 two (bench times\n"
          "every depth unless --ply names one), --no-bearoff plays the bear-offs\n"
          "without the bear-off table and --no-race-net the races by the contact\n"
          "network\n";
}

// Returns the status as well as writing the text, so a handler can leave with one return
// statement. Status 2 stands for a command line or input that could not be used, 1 for a run that
// went wrong later.
int Usage(Streams& io) {
    WriteUsage(io.err);
    return 2;
}

// The most games one self-play run plays.
constexpr std::int64_t kMostGames = 10'000'000;

// The parsed command line. Values start at their defaults, so a value alone does not show whether
// the user typed it; Given answers that, and Refusal depends on the difference. ParseOptions fills
// all of it except net, which RunCommand sets on its own copy.
struct Options {
    std::string command;
    // Zero means that no side was named. RunQuestions turns that into the usage text for best and
    // moves, while estimate and gnubgid never read it.
    int side = 0;
    bool doublesDefeated = false;
    bool cube = false;       // a match between the levels played with the cube
    bool noBearoff = false;  // the Expert plays its bear-offs without the table
    bool noRaceNet = false;  // the Expert plays its races by its contact network
    // A negative count marks --games as missing, which the digits-only parser cannot produce from
    // input. RunSelfPlay and RunTrain test for it; --games 0 is a valid, empty run.
    std::int64_t games = -1;
    std::uint64_t seed = 1;
    engine::Level level = engine::Level::Standard;
    // Empty unless --against was given, so a comparison with a level is false when there is no
    // opponent. RunSelfPlay then falls back to the level itself, which means plain self-play.
    std::optional<engine::Level> against;
    int ply = 0;
    // Set together with ply from the same row of kExpertPlies. The two must stay in step: ply is
    // compared by the bench, depth is what the searches receive.
    engine::ExpertDepth depth = engine::ExpertDepth::ZeroPly;
    std::int64_t threads = 1;
    std::int64_t hidden = 128;
    std::int64_t checkEvery = 20'000;
    std::int64_t checkGames = 400;
    std::optional<double> alpha, alphaLeast;
    std::string weights;      // the Expert's weights file; empty for the shipped one
    std::string raceWeights;  // its race network's; empty for the shipped one
    std::string output;
    std::string start;
    // Not owned. It points into a local of RunCommand and is valid only while the handler called
    // from there runs, so it must not be kept in anything that lives longer.
    const engine::NeuralNet* net = nullptr;  // loaded when the Expert plays
    std::vector<std::string> args;
    std::vector<std::string> given;  // the options named on the line
    std::string refusal;             // why a value given cannot be used
    // Tells an option that was typed from one left at its default. The comparison is on the whole
    // text, so the name must be passed with its leading dashes.
    bool Given(const char* option) const {
        return std::find(given.begin(), given.end(), option) != given.end();
    }
};

// "0 or 1": the plies the Expert searches.
std::string PliesText() {
    std::string text;
    // The list comes from the same table that ParseOptions matches against, so the message cannot
    // drift from what is accepted. With three entries 0, 1 and 2, the separators are a comma
    // before the second and "or" before the last, giving "0, 1 or 2".
    const std::size_t n = std::size(engine::kExpertPlies);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) text += i + 1 == n ? " or " : ", ";
        text += std::to_string(engine::kExpertPlies[i].plies);
    }
    return text;
}

// The bounds of the counts, the same for every command that takes them.
struct Bound {
    const char* option;
    std::int64_t least, most;
    // A pointer to a member lets one loop in Refusal check every count. A new count needs a field,
    // a branch in ParseOptions and a row here, and it must be an int64 field for the pointer to
    // fit.
    std::int64_t Options::*value;
};
// Both ends are inclusive. A least of 0 also changes the wording: --games 10000001 gives "--games
// must be at most 10000000", while --threads 0 gives "--threads must be 1 to 64".
const Bound kBounds[] = {
    {"--games", 0, kMostGames, &Options::games},
    {"--threads", 1, 64, &Options::threads},
    {"--hidden", 1, 1024, &Options::hidden},
    {"--check-every", 1, kMostGames, &Options::checkEvery},
    {"--check-games", 0, kMostGames, &Options::checkGames},
};

// Why the options given cannot go together or lie out of bounds; empty
// when they can be used. An option that only qualifies another needs it:
// --against a --level, --cube a match between the two levels, --ply and
// --no-bearoff an Expert to play.
std::string Refusal(const Options& o) {
    // A reason found during parsing goes first, because ParseOptions stopped at that point and the
    // options after it were never read; the checks below would judge an incomplete set.
    if (!o.refusal.empty()) return o.refusal;
    for (const Bound& b : kBounds) {
        // Counts left at their defaults are skipped. Without this the -1 that marks a missing
        // --games would be reported as out of bounds for commands that take no games at all.
        if (!o.Given(b.option)) continue;
        const std::int64_t v = o.*b.value;
        if (v >= b.least && v <= b.most) continue;
        return std::string(b.option) + " must be " +
               (b.least == 0 ? "at most " + std::to_string(b.most)
                             : std::to_string(b.least) + " to " + std::to_string(b.most));
    }
    if (o.Given("--against") && !o.Given("--level")) return "--against needs --level";
    // Naming the same level twice counts as no match, since RunSelfPlay sends equal levels to
    // plain self-play, which is handed neither the cube nor the doubles setting.
    if (o.cube && !(o.against && *o.against != o.level))
        return "--cube needs --level and --against naming different levels";
    // The command is part of this test because best and moves take --doubles-defeated too. There
    // it describes the position asked about and needs no opponent.
    if (o.command == "selfplay" && o.doublesDefeated && !(o.against && *o.against != o.level))
        return "--doubles-defeated needs --level and --against naming different levels";
    // Either player may be the Expert. An empty against compares unequal to a level, so no
    // separate test for its presence is needed.
    const bool expert = o.level == engine::Level::Expert || o.against == engine::Level::Expert;
    if (o.Given("--ply") && !expert) return "--ply needs the expert level";
    if (o.noBearoff && !expert) return "--no-bearoff needs the expert level";
    if (o.noRaceNet && !expert) return "--no-race-net needs the expert level";
    if (o.Given("--race-weights") && !expert) return "--race-weights needs the expert level";
    if (o.noRaceNet && o.Given("--race-weights"))
        return "--race-weights and --no-race-net cannot go together";
    return {};
}

// Whether every option given belongs to the command.
bool OptionsBelong(const Options& o) {
    // Stays empty for commands not listed below, so estimate, gnubgid and unknown names accept no
    // options here. An unknown command without options passes this check and gets the usage text
    // from RunCommand instead.
    std::vector<std::string> allowed;
    if (o.command == "best" || o.command == "moves")
        allowed = {"--side", "--doubles-defeated", "--level",       "--weights",
                   "--ply",  "--no-bearoff",       "--no-race-net", "--race-weights"};
    else if (o.command == "selfplay")
        allowed = {"--games",      "--seed",        "--level",        "--against",
                   "--cube",       "--weights",     "--ply",          "--threads",
                   "--no-bearoff", "--no-race-net", "--race-weights", "--doubles-defeated"};
    else if (o.command == "bench")
        allowed = {"--level",      "--weights",     "--ply",
                   "--no-bearoff", "--no-race-net", "--race-weights"};
    else if (o.command == "train")
        allowed = {"--games",       "--seed",        "--threads", "--hidden", "--output",
                   "--check-every", "--check-games", "--start",   "--alpha",  "--alpha-least"};
    for (const std::string& g : o.given)
        if (std::find(allowed.begin(), allowed.end(), g) == allowed.end()) return false;
    return true;
}

// Reads the line from left to right, the command first. Nullopt means a malformed line, for which
// RunEngine prints the usage text; a well-formed line with an unusable --ply comes back with
// refusal set, so that a precise message can be shown. Bounds and combinations are left to
// Refusal, and whether an option suits the command to OptionsBelong.
std::optional<Options> ParseOptions(const std::vector<std::string>& argv) {
    const int argc = static_cast<int>(argv.size());
    if (argc < 1) return std::nullopt;
    Options o;
    o.command = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[static_cast<std::size_t>(i)];
        // Takes the following word and moves i past it, so the loop does not read it again as an
        // option or argument. It must be called once per option. The word is taken whatever it
        // looks like: in "--output --seed" the file name is "--seed".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return argv[static_cast<std::size_t>(++i)];
        };
        if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            // An option given twice would silently keep one of its values.
            if (std::find(o.given.begin(), o.given.end(), a) != o.given.end()) return std::nullopt;
            // The name is recorded before it is known to be valid. Unknown names are turned away
            // by the last option branch below, so they do not reach OptionsBelong.
            o.given.push_back(a);
        }
        if (a == "--side") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (*v == "computer")
                o.side = Computer;
            else if (*v == "human")
                o.side = Human;
            else
                return std::nullopt;
        } else if (a == "--doubles-defeated") {
            o.doublesDefeated = true;
        } else if (a == "--cube") {
            o.cube = true;
        } else if (a == "--no-bearoff") {
            o.noBearoff = true;
        } else if (a == "--no-race-net") {
            o.noRaceNet = true;
        } else if (a == "--level" || a == "--against") {
            const auto v = value();
            if (!v) return std::nullopt;
            engine::Level level;
            if (*v == "standard")
                level = engine::Level::Standard;
            else if (*v == "expert")
                level = engine::Level::Expert;
            else
                return std::nullopt;
            if (a == "--level")
                o.level = level;
            else
                o.against = level;
        } else if (a == "--alpha" || a == "--alpha-least") {
            const auto v = value();
            // Just digits and points are let through, which keeps out signs, exponents and the
            // words for infinity and not-a-number that stod would otherwise accept.
            if (!v || v->empty() || v->size() > 12 ||
                v->find_first_not_of("0123456789.") != std::string::npos)
                return std::nullopt;
            try {
                const double d = std::stod(*v);
                // Both ends are excluded, so 0 and 1 are refused. Writing the test as a negated
                // range also refuses a value that compares false with everything.
                if (!(d > 0 && d < 1)) return std::nullopt;
                (a == "--alpha" ? o.alpha : o.alphaLeast) = d;
            } catch (...) {
                return std::nullopt;
            }
        } else if (a == "--weights" || a == "--race-weights" || a == "--output" || a == "--start") {
            const auto v = value();
            if (!v || v->empty()) return std::nullopt;
            (a == "--weights"        ? o.weights
             : a == "--race-weights" ? o.raceWeights
             : a == "--output"       ? o.output
                                     : o.start) = *v;
        } else if (a == "--ply") {
            // Only the plies the Expert searches, written as they are.
            const auto v = value();
            if (!v) return std::nullopt;
            // The text is compared with the table's numbers as they print, so "01" or "+1" is not
            // taken for 1.
            bool known = false;
            for (const engine::ExpertPly& p : engine::kExpertPlies)
                if (*v == std::to_string(p.plies)) {
                    o.ply = p.plies;
                    o.depth = p.depth;
                    known = true;
                }
            if (!known) {
                // Returns at once with a reason instead of nullopt, because nullopt would bring up
                // the whole usage text. The rest of the line stays unread, which is harmless as
                // Refusal reports this reason before looking at anything else.
                o.refusal = "--ply must be " + PliesText();
                return o;
            }
        } else if (a == "--games" || a == "--seed" || a == "--threads" || a == "--hidden" ||
                   a == "--check-every" || a == "--check-games") {
            const auto v = value();
            // Eighteen digits at most is 999999999999999999, below the signed 64-bit limit of
            // about 9.2 times 10 to the 18th, so the conversions below cannot overflow. Without a
            // sign in the allowed characters no value is negative. The tighter limits come later
            // from kBounds.
            if (!v || v->empty() || v->size() > 18 ||
                v->find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            try {
                if (a == "--games")
                    o.games = std::stoll(*v);
                else if (a == "--seed")
                    o.seed = std::stoull(*v);
                else if (a == "--threads")
                    o.threads = std::stoll(*v);
                else if (a == "--hidden")
                    o.hidden = std::stoll(*v);
                else if (a == "--check-every")
                    o.checkEvery = std::stoll(*v);
                else
                    o.checkGames = std::stoll(*v);
            } catch (...) {
                return std::nullopt;
            }
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return std::nullopt;
        } else {
            // Words without two leading dashes are positional. A lone "-" therefore ends up here,
            // which the gnubgid command needs to say that the dice are not rolled yet.
            o.args.push_back(a);
        }
    }
    return o;
}

// One question: a position with the side on roll and its dice.
struct Question {
    GameState g;
    int side = Computer;
};

// Builds the game state that the searches start from. It returns nullopt with error set for an ID
// that cannot be read, a finished game or bad dice. The ID is read from the view of the side on
// roll, so o.side must already be Computer or Human.
std::optional<Question> ReadQuestion(const Options& o, const std::string& id,
                                     const std::string& diceText, std::string& error) {
    Question q;
    q.side = o.side;
    const auto board = engine::PositionFromId(id, o.side, error);
    if (!board) return std::nullopt;
    // All fifteen checkers of one side are off, so there is no move left to ask for. This is
    // tested before the searches, which are given positions still in play.
    if (board->Off[Computer].Count == 15 || board->Off[Human].Count == 15) {
        error = "the game is over";
        return std::nullopt;
    }
    if (diceText.size() != 2 || diceText[0] < '1' || diceText[0] > '6' || diceText[1] < '1' ||
        diceText[1] > '6') {
        error = "dice must be two digits 1 to 6";
        return std::nullopt;
    }
    q.g.Board = *board;
    q.g.DoublesDefeated = o.doublesDefeated;
    const int a = diceText[0] - '0';
    const int b = diceText[1] - '0';
    // The dice are stored smaller first whatever the order typed, so "63" and "31" become 3, 6 and
    // 1, 3, and "36" gives the same question as "63".
    q.g.Dice(1) = static_cast<std::int16_t>(std::min(a, b));
    q.g.Dice(2) = static_cast<std::int16_t>(std::max(a, b));
    q.g.Turn = o.side;
    // Has to come after the dice and DoublesDefeated are set, since it works from the state it is
    // handed.
    FillDiceToPlay(q.g);
    return q;
}

// Both searches present the mover as Computer, so the results are in the mover's numbering. For a
// human question they have to be turned back before they are shown: HumanNumbering does it for
// steps, IdAfter for positions.
SearchTask TaskOf(const Question& q) {
    return q.side == Computer ? ComputerSearch(q.g) : HumanSearch(q.g);
}

// The position after the steps of a search (mover's numbering), as an ID
// with the same side on roll.
std::string IdAfter(const SearchTask& task, const MoveList& steps, int side) {
    // Works on a copy, since the same task is used for many candidates. The steps are applied as
    // Computer's whoever is on roll, because the task is in the mover's numbering; only at the end
    // is the board mirrored back for the human.
    Position p = task.board;
    for (int i = 1; i <= steps.Count; ++i)
        ApplyStepOn(p, Computer, steps.Entry(i).From, steps.Entry(i).To);
    return engine::PositionId(side == Computer ? p : engine::Mirrored(p), side);
}

engine::ExpertDepth DepthOf(const Options& o) { return o.depth; }

std::string Signed(double v) {
    // The sign is printed for positive values too, so an equity is easy to tell from the integer
    // score that the standard level prints in the same place.
    char text[32];
    std::snprintf(text, sizeof text, "%+.4f", v);
    return text;
}

// The Expert's answers: its move with its equity, or every candidate of the
// standard legal set with its equity, the best first.
std::string AnswerExpert(const Options& o, const Question& q) {
    const engine::NetBoard board = engine::NetBoardOf(q.g.Board, q.side);
    // Taken from the game state and not from the dice alone, because the state also carries
    // DoublesDefeated. The same flag goes to the choice and to the list of legal moves, so best
    // and moves answer under one rule.
    const bool fourSteps = PlaysFourSteps(q.g);
    // Replays a network move on the game's own board. The network's steps are numbered from the
    // mover's view, and GameStep turns each into the game's numbering for the side, so unlike
    // IdAfter no mirroring is needed here.
    auto idOf = [&](const engine::NetMove& m) {
        Position p = q.g.Board;
        for (int i = 0; i < m.count; ++i) {
            const MoveEntry e = engine::GameStep(m.steps[static_cast<std::size_t>(i)], q.side);
            ApplyStepOn(p, q.side, e.From, e.To);
        }
        return engine::PositionId(p, q.side);
    };
    if (o.command == "best") {
        const engine::ExpertChoice c = engine::ChooseExpertMove(*o.net, board, q.g.Dice(1),
                                                                q.g.Dice(2), fourSteps, DepthOf(o));
        // A move of no steps means that the side cannot play. The answer is then the bare word,
        // without an equity or a position.
        if (c.move.count == 0) return "NONE";
        std::string line = std::to_string(c.move.count);
        for (int i = 0; i < c.move.count; ++i) {
            const MoveEntry e = engine::GameStep(c.move.steps[static_cast<std::size_t>(i)], q.side);
            line += " " + std::to_string(e.From) + "/" + std::to_string(e.To);
        }
        return line + " " + Signed(c.equity) + " " + idOf(c.move);
    }
    std::vector<engine::NetMove> moves;
    engine::LegalMoves(board, q.g.Dice(1), q.g.Dice(2), fourSteps, moves);
    // The move list holds one empty move when nothing can be played, so an empty list is not what
    // to test for.
    if (moves.size() == 1 && moves[0].count == 0) return "NONE";
    std::vector<std::pair<double, std::string>> ranked;
    for (const engine::NetMove& m : moves)
        ranked.emplace_back(engine::EquityAfter(*o.net, m.after), idOf(m));
    // Best equity first. The stable sort keeps equal equities in the order in which LegalMoves
    // produced them, so the same question gives the same line again.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string line;
    for (const auto& [equity, id] : ranked)
        line += (line.empty() ? "" : " ") + id + ":" + Signed(equity);
    return line;
}

std::string AnswerBest(const Question& q) {
    const SearchTask task = TaskOf(q);
    const SearchResult r = engine::Search(task);
    if (r.moves.Count == 0) return "NONE";
    // Only the printed steps are renumbered for the human. IdAfter below must get the unconverted
    // r.moves, because it applies them to the task's board, which is in the mover's numbering.
    const MoveList shown = q.side == Computer ? r.moves : HumanNumbering(r.moves);
    std::string line = std::to_string(r.moves.Count);
    for (int i = 1; i <= shown.Count; ++i)
        line.append(" ")
            .append(std::to_string(shown.Entry(i).From))
            .append("/")
            .append(std::to_string(shown.Entry(i).To));
    line.append(" ")
        .append(std::to_string(r.score))
        .append(" ")
        .append(IdAfter(task, r.moves, q.side));
    return line;
}

std::string AnswerMoves(const Question& q) {
    const SearchTask task = TaskOf(q);
    // Two passes over the same candidates: the first finds the greatest number of steps, the
    // second keeps the moves of that length. With candidates of 1, 2 and 2 steps, the one-step
    // move is left out, as the rules ask for as many dice as possible to be played.
    int longest = 0;
    engine::ForEachCandidate(
        task, [&](const MoveList& steps) { longest = std::max<int>(longest, steps.Count); });
    if (longest == 0) return "NONE";
    std::vector<std::string> ids;
    engine::ForEachCandidate(task, [&](const MoveList& steps) {
        if (steps.Count == longest) ids.push_back(IdAfter(task, steps, q.side));
    });
    // Different orders of the same steps can lead to one position. Sorting puts equal IDs side by
    // side, which unique needs, and also makes the line independent of the order in which the
    // search visits its candidates.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::string line;
    for (const std::string& id : ids) line += (line.empty() ? "" : " ") + id;
    return line;
}

std::string Fixed(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// The ID is read with Computer on roll, as the command takes no side. The answer is two numbers
// with six decimals, the win estimate and then the progress.
std::optional<std::string> AnswerEstimate(const std::string& id, std::string& error) {
    const auto board = engine::PositionFromId(id, Computer, error);
    if (!board) return std::nullopt;
    if (board->Off[Computer].Count == 15 || board->Off[Human].Count == 15) {
        error = "the game is over";
        return std::nullopt;
    }
    const Estimate e = EstimatePosition(*board);
    return Fixed(e.WinEstimate) + " " + Fixed(e.Progress);
}

std::optional<int> SideNamed(const std::string& name) {
    if (name == "computer") return Computer;
    if (name == "human") return Human;
    return std::nullopt;
}

// Takes any player value: whatever is neither Computer nor Human becomes "centre", which is how a
// cube owned by Nobody is written. SideNamed does not accept that word, so the cube owner is
// tested for it separately when read.
const char* SideName(int player) {
    return player == Computer ? "computer" : player == Human ? "human" : "centre";
}

// A GNUbg ID from its parts (ID DICE CUBE OWNER SIDE), or the parts of a
// GNUbg ID, in the same order and words.
std::optional<std::string> AnswerGnubgId(const std::vector<std::string>& words,
                                         std::string& error) {
    // The number of words chooses the direction: one is an ID to take apart, five are parts to put
    // together. The parts are printed in the order in which they are read, so for a money position
    // the output can be fed back as input.
    if (words.size() == 1) {
        const auto s = engine::FromGnubgId(words[0], error);
        if (!s) return std::nullopt;
        // A first die of zero means before the roll and is written as "-", the same mark that is
        // accepted on the way in.
        const std::string dice =
            s->die1 ? std::to_string(s->die1) + std::to_string(s->die2) : std::string("-");
        return engine::PositionId(s->board, s->onRoll) + " " + dice + " " +
               std::to_string(s->cubeValue) + " " + SideName(s->cubeOwner) + " " +
               SideName(s->onRoll) + MatchScoreWords(s->match);
    }
    if (words.size() != 5) {
        error = "expected a GNUbg ID, or a position ID, dice, cube value, cube owner and side";
        return std::nullopt;
    }
    engine::GnubgState s;
    // The side is the last word but is read first, because the position ID in the first word can
    // only be decoded once it is known who is on roll.
    const auto side = SideNamed(words[4]);
    if (!side) {
        error = "side must be computer or human";
        return std::nullopt;
    }
    s.onRoll = *side;
    const auto board = engine::PositionFromId(words[0], s.onRoll, error);
    if (!board) return std::nullopt;
    s.board = *board;
    const std::string& dice = words[1];
    if (dice != "-") {
        if (dice.size() != 2 || dice[0] < '1' || dice[0] > '6' || dice[1] < '1' || dice[1] > '6') {
            error = "dice must be two digits 1 to 6, or - before the roll";
            return std::nullopt;
        }
        s.die1 = dice[0] - '0';
        s.die2 = dice[1] - '0';
    }
    const std::string& cube = words[2];
    // Zero marks that no value matched. The loop compares text with 1, 2, 4 and so on up to 32768,
    // so "3", "64x" and "02" are all refused without any number being parsed.
    s.cubeValue = 0;
    for (int v = 1; v <= 32768; v *= 2)
        if (cube == std::to_string(v)) s.cubeValue = v;
    if (s.cubeValue == 0) {
        error = "cube value must be a power of two from 1 to 32768";
        return std::nullopt;
    }
    if (words[3] == "centre") {
        s.cubeOwner = Nobody;
    } else if (const auto owner = SideNamed(words[3])) {
        s.cubeOwner = *owner;
    } else {
        error = "cube owner must be centre, computer or human";
        return std::nullopt;
    }
    // The parts may each be well formed and still not fit together. This check needs the complete
    // state, so it comes after the last field is filled and before the ID is made.
    if (const auto refusal = engine::GnubgStateRefusal(s)) {
        error = *refusal;
        return std::nullopt;
    }
    return engine::GnubgId(s);
}

// Splits at white space and drops empty pieces, so extra blanks do no harm. A blank line gives no
// words, which Answer then reports as a wrong number of them.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Answers one question; nullopt with `error` set for bad input.
std::optional<std::string> Answer(const Options& o, const std::vector<std::string>& words,
                                  std::string& error) {
    // This command goes first because it takes one or five words and would fail the two-word check
    // below, which is meant for best and moves.
    if (o.command == "gnubgid") return AnswerGnubgId(words, error);
    if (o.command == "estimate") {
        if (words.size() != 1) {
            error = "expected a position ID";
            return std::nullopt;
        }
        return AnswerEstimate(words[0], error);
    }
    if (words.size() != 2) {
        error = "expected a position ID and dice";
        return std::nullopt;
    }
    const auto q = ReadQuestion(o, words[0], words[1], error);
    if (!q) return std::nullopt;
    if (o.level == engine::Level::Expert) return AnswerExpert(o, *q);
    return o.command == "best" ? AnswerBest(*q) : AnswerMoves(*q);
}

// Answers the question on the command line, or, when there is none, one per line of input until it
// ends. For a single question the error goes to the error output; in the line mode it takes the
// place of the answer, so that replies and questions stay paired.
int RunQuestions(const Options& o, Streams& io) {
    // The side is required where a move is asked for. Checking it before any input is read gives
    // the usage text at once rather than an error for each line.
    if (o.command != "estimate" && o.command != "gnubgid" && o.side == 0) return Usage(io);
    if (!o.args.empty()) {
        std::string error;
        const auto answer = Answer(o, o.args, error);
        if (!answer) {
            io.err << "lodrin-engine: " << error << "\n";
            return 2;
        }
        io.out << *answer << "\n";
        return 0;
    }
    bool failed = false;
    // One reply goes out for each line read, and endl flushes it, so a program at the other end of
    // a pipe can wait for an answer before it sends the next question. A bad line does not end the
    // run; it just makes the final status 2.
    for (std::string line; std::getline(io.in, line);) {
        std::string error;
        const auto answer = Answer(o, Words(line), error);
        if (!io.out) break;  // nobody reads the answers any more
        if (answer) {
            io.out << *answer << std::endl;
        } else {
            io.out << "ERROR " << error << std::endl;
            failed = true;
        }
    }
    return failed ? 2 : 0;
}

// The Expert against the game's own player, in pairs of games with the same
// dice, cubeless unless --cube; the points are those of the level named by
// --level.
int RunMatch(const Options& o, Streams& io) {
    const auto start = std::chrono::steady_clock::now();
    const engine::MatchResult m =
        engine::ExpertAgainstStandard(*o.net, o.games, o.seed, static_cast<int>(o.threads),
                                      DepthOf(o), o.cube, o.doublesDefeated);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool expert = o.level == engine::Level::Expert;
    // The match result is counted from the Expert's view. When --level names the standard player
    // the points change sign, its wins become games minus wins, and the two gammon counts change
    // places: 60 Expert wins in 100 games are shown as 40. The standard error has no side and
    // stays as it is.
    const double sign = expert ? 1.0 : -1.0;
    char text[640];
    std::snprintf(text, sizeof text,
                  "games %lld\n%s against %s\npoints %+.0f\npoints per game %+.4f\n"
                  "standard error %.4f\nwins %lld\ngammons won %lld\ngammons lost %lld\n"
                  "games per second %.0f\n",
                  static_cast<long long>(m.games), expert ? "expert" : "standard",
                  expert ? "standard" : "expert", sign * m.points, sign * m.perGame,
                  m.standardError, static_cast<long long>(expert ? m.wins : m.games - m.wins),
                  static_cast<long long>(expert ? m.gammons : m.lostGammons),
                  static_cast<long long>(expert ? m.lostGammons : m.gammons),
                  seconds > 0 ? static_cast<double>(m.games) / seconds : 0.0);
    io.out << text;
    std::snprintf(text, sizeof text, "%sillegal moves %lld\n",
                  o.doublesDefeated ? "doubles defeated\n" : "", static_cast<long long>(m.illegal));
    io.out << text;
    if (o.cube) {
        std::snprintf(text, sizeof text,
                      "games with a double %lld\ndoubles dropped %lld\nconcessions %lld\n",
                      static_cast<long long>(m.doubled), static_cast<long long>(m.dropped),
                      static_cast<long long>(m.conceded));
        io.out << text;
    }
    return 0;
}

int RunExpertSelfPlay(const Options& o, Streams& io) {
    const auto start = std::chrono::steady_clock::now();
    // Game i from seed + i, shared among the threads; the totals are summed
    // in the games' order.
    std::vector<engine::ExpertGame> games(static_cast<std::size_t>(o.games));
    std::atomic<std::int64_t> next{0};
    auto work = [&]() {
        // fetch_add hands out each game number once, so a thread that draws short games simply
        // plays more of them. As the seed depends on the number and not on the thread, --threads
        // changes the speed and not the results.
        for (std::int64_t i; (i = next.fetch_add(1)) < o.games;)
            games[static_cast<std::size_t>(i)] =
                engine::ExpertSelfPlayGame(*o.net, o.seed + static_cast<std::uint64_t>(i));
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share itself: --threads 4 makes three threads
    // here, and --threads 1 none. All are joined before the slots are read.
    for (std::int64_t i = 1; i < o.threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    std::int64_t turns = 0, gammons = 0, backgammons = 0, firstWins = 0;
    for (std::int64_t i = 0; i < o.games; ++i) {
        const engine::ExpertGame& g = games[static_cast<std::size_t>(i)];
        // A game without turns marks one that reached no end. The totals would be meaningless with
        // it, so the run stops at the first such game, in game order, with status 1.
        if (g.turns == 0) {
            io.out << "game " << i << " did not end" << std::endl;
            return 1;
        }
        turns += g.turns;
        // Points are 1, 2 or 3 for a plain win, a gammon or a backgammon, so the gammon count
        // includes the backgammons.
        gammons += g.points >= 2;
        backgammons += g.points == 3;
        firstWins += g.winner == 0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char text[512];
    std::snprintf(text, sizeof text,
                  "games %lld\nwins of the side that began %lld\ngammons %lld\n"
                  "backgammons %lld\nturns per game %.2f\ngames per second %.0f\n",
                  static_cast<long long>(o.games), static_cast<long long>(firstWins),
                  static_cast<long long>(gammons), static_cast<long long>(backgammons),
                  o.games ? static_cast<double>(turns) / static_cast<double>(o.games) : 0.0,
                  seconds > 0 ? static_cast<double>(o.games) / seconds : 0.0);
    io.out << text;
    return 0;
}

// Chooses among three kinds of run: different levels play a match, the Expert against itself has
// its own loop, and the standard level uses the checked self-play below. RunCommand has already
// loaded the network if either level is the Expert.
int RunSelfPlay(const Options& o, Streams& io) {
    if (o.games < 0 || !o.args.empty()) return Usage(io);
    const engine::Level against = o.against.value_or(o.level);
    if (o.level != against) return RunMatch(o, io);
    if (o.level == engine::Level::Expert) return RunExpertSelfPlay(o, io);
    const auto start = std::chrono::steady_clock::now();
    const engine::SelfPlayTotals t =
        engine::SelfPlayOnThreads(o.games, o.seed, static_cast<int>(o.threads));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A position that broke one of the checks made during play is reported instead of the totals,
    // with status 1, so that a script notices it.
    if (!t.violation.empty()) {
        io.out << "invariant broken in position " << t.violation << std::endl;
        return 1;
    }
    char text[512];
    std::snprintf(text, sizeof text,
                  "games %lld\ncomputer wins %lld\nhuman wins %lld\ngammons %lld\n"
                  "backgammons %lld\nturns per game %.2f\ngames per second %.0f\n",
                  static_cast<long long>(t.games), static_cast<long long>(t.wins[Computer]),
                  static_cast<long long>(t.wins[Human]), static_cast<long long>(t.gammons),
                  static_cast<long long>(t.backgammons),
                  t.games ? static_cast<double>(t.turns) / static_cast<double>(t.games) : 0.0,
                  seconds > 0 ? static_cast<double>(t.games) / seconds : 0.0);
    io.out << text;
    return 0;
}

// The Expert's choices on the bench set at one depth: their time and their
// signature, which hashes the weights file and every chosen move.
struct ExpertBenchRow {
    int ply = 0;
    std::int64_t candidates = 0;
    double total = 0;
    double slowest = 0;
    std::uint64_t signature = 0;
};

ExpertBenchRow MeasureExpert(const engine::NeuralNet& net,
                             const std::vector<engine::TurnRecord>& set,
                             const engine::ExpertPly& p) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t hash = 1469598103934665603ull;
    // Xor and then multiply, so the signature depends on the order of the values as well as on the
    // values. Any change here, or in what is mixed in, changes the signatures, and they can no
    // longer be compared with ones noted earlier.
    auto mix = [&](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    // The weights go in first, so two runs share a signature only when, hash collisions aside,
    // both the networks and the chosen moves agree. The race network is added when there is one.
    // All this happens before the clock starts.
    for (char c : engine::NetFileBytes(net)) mix(static_cast<unsigned char>(c));
    if (net.race)
        for (char c : engine::RaceNetFileBytes(*net.race)) mix(static_cast<unsigned char>(c));
    ExpertBenchRow row;
    row.ply = p.plies;
    const auto start = Clock::now();
    for (const engine::TurnRecord& t : set) {
        const auto t0 = Clock::now();
        const engine::ExpertChoice c = engine::ChooseExpertMove(
            net, engine::NetBoardOf(t.board, Computer), t.die1, t.die2, t.die1 == t.die2, p.depth);
        row.slowest =
            std::max(row.slowest, std::chrono::duration<double>(Clock::now() - t0).count());
        row.candidates += c.candidates;
        // The number of steps is mixed in before the steps, so that moves of different lengths
        // cannot run together into the same sequence.
        mix(static_cast<std::uint64_t>(c.move.count));
        for (int i = 0; i < c.move.count; ++i) {
            mix(static_cast<std::uint64_t>(c.move.steps[static_cast<std::size_t>(i)].from + 8));
            mix(static_cast<std::uint64_t>(c.move.steps[static_cast<std::size_t>(i)].to + 8));
        }
    }
    row.total = std::chrono::duration<double>(Clock::now() - start).count();
    row.signature = hash;
    return row;
}

// One depth with --ply; without it every depth, each also as a ratio of its
// mean time to the same run's 1-ply mean, so that the figures hold on
// another machine. One thread: the times are those of one core.
int RunExpertBench(const Options& o, Streams& io) {
    const std::vector<engine::TurnRecord> set = engine::BenchSet();
    std::vector<ExpertBenchRow> rows;
    for (const engine::ExpertPly& p : engine::kExpertPlies)
        if (!o.Given("--ply") || p.plies == o.ply) rows.push_back(MeasureExpert(*o.net, set, p));
    // Stays zero when no 1-ply row was measured, as with --ply 0 or --ply 2. The ratio line is
    // then left out, and a zero total cannot become a divisor.
    double onePly = 0;
    for (const ExpertBenchRow& r : rows)
        if (r.ply == 1) onePly = r.total;
    // Keeps the mean defined for an empty set. The factor of 1000 below turns seconds into
    // milliseconds: 0.5 s over 250 positions is 2.000 ms per move.
    const double n = set.empty() ? 1.0 : static_cast<double>(set.size());
    for (const ExpertBenchRow& r : rows) {
        char text[512];
        std::snprintf(text, sizeof text,
                      "level expert, %d-ply\npositions %zu\ncandidates %lld\ntime %.4f s\n"
                      "mean time per move %.3f ms\nslowest move %.3f ms\n",
                      r.ply, set.size(), static_cast<long long>(r.candidates), r.total,
                      r.total * 1000 / n, r.slowest * 1000);
        io.out << text;
        if (rows.size() > 1 && onePly > 0) {
            std::snprintf(text, sizeof text, "mean time per move / 1-ply %.2f\n", r.total / onePly);
            io.out << text;
        }
        std::snprintf(text, sizeof text, "signature %016llx\n",
                      static_cast<unsigned long long>(r.signature));
        io.out << text;
    }
    return 0;
}

int RunBench(const Options& o, Streams& io) {
    if (!o.args.empty()) return Usage(io);
    if (o.level == engine::Level::Expert) return RunExpertBench(o, io);
    const std::vector<engine::TurnRecord> set = engine::BenchSet();
    std::vector<SearchTask> tasks;
    int doubles = 0;
    for (const engine::TurnRecord& t : set) {
        GameState g;
        g.Board = t.board;
        g.Dice(1) = static_cast<std::int16_t>(t.die1);
        g.Dice(2) = static_cast<std::int16_t>(t.die2);
        FillDiceToPlay(g);
        // The tasks are prepared once, outside the timed loops, so that the times are those of the
        // searches and not of setting up boards and dice.
        tasks.push_back(ComputerSearch(g));
        if (t.die1 == t.die2) ++doubles;
    }

    using Clock = std::chrono::steady_clock;
    // The best time of each position over all rounds, since a single run can be slowed by whatever
    // else the machine is doing. The starting value is larger than any real search time.
    std::vector<double> fastest(tasks.size(), 1e9);
    std::uint64_t signature = 0;
    std::int64_t candidates = 0;
    std::int64_t scored = 0;
    double total = 0;
    int rounds = 0;
    // At least three rounds and at least one second in total. A fast machine adds rounds until the
    // sum is long enough to divide; a slow one stops after three. The time printed is the mean of
    // a round.
    while (rounds < 3 || total < 1.0) {
        // The hash and both counts start afresh in each round, so the printed figures describe one
        // pass over the set and do not depend on how many rounds the clock allowed.
        std::uint64_t hash = 1469598103934665603ull;
        auto mix = [&](std::int64_t v) {
            hash ^= static_cast<std::uint64_t>(v);
            hash *= 1099511628211ull;
        };
        candidates = 0;
        scored = 0;
        const auto roundStart = Clock::now();
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const auto t0 = Clock::now();
            const SearchResult r = engine::Search(tasks[i]);
            fastest[i] =
                std::min(fastest[i], std::chrono::duration<double>(Clock::now() - t0).count());
            candidates += r.candidates;
            scored += r.evaluations;
            mix(r.moves.Count);
            for (int k = 1; k <= r.moves.Count; ++k) {
                mix(r.moves.Entry(k).From);
                mix(r.moves.Entry(k).To);
            }
            mix(r.score);
        }
        total += std::chrono::duration<double>(Clock::now() - roundStart).count();
        signature = hash;
        ++rounds;
    }
    const double perRound = total / rounds;

    // The same searches with every candidate scored in order, as with the
    // evaluation log on: the same choices, at the plain rate.
    std::vector<SearchResult> ordered(tasks.size());
    double orderedTime = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto orderedStart = Clock::now();
        for (std::size_t i = 0; i < tasks.size(); ++i)
            ordered[i] = engine::SearchInOrder(tasks[i], nullptr);
        orderedTime = std::min(orderedTime,
                               std::chrono::duration<double>(Clock::now() - orderedStart).count());
    }
    // Compares the quick search with the one that scores every candidate in order, on both the
    // move and the score. This pass is untimed. A difference makes the bench fail with status 1,
    // after the figures have been printed.
    bool same = true;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const SearchResult quick = engine::Search(tasks[i]);
        same = same && ordered[i].moves == quick.moves && ordered[i].score == quick.score;
    }
    double slowestDoubles = 0;
    // Only positions played with four steps count here, each with its fastest time, so the figure
    // is the worst position and not the worst moment.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].fourSteps) slowestDoubles = std::max(slowestDoubles, fastest[i]);
    char text[512];
    std::snprintf(text, sizeof text,
                  "positions %zu (%d doubles)\ncandidates %lld (scored %lld)\ntime %.4f s\n"
                  "candidates per second %.0f\nslowest doubles search %.3f ms\n"
                  "candidates per second, every one scored in order %.0f\n"
                  "signature %016llx\n",
                  tasks.size(), doubles, static_cast<long long>(candidates),
                  static_cast<long long>(scored), perRound,
                  static_cast<double>(candidates) / perRound, slowestDoubles * 1000,
                  orderedTime > 0 ? static_cast<double>(candidates) / orderedTime : 0.0,
                  static_cast<unsigned long long>(signature));
    io.out << text;
    if (!same) {
        io.out << "the searches in order chose differently" << std::endl;
        return 1;
    }
    return 0;
}

int RunTrain(const Options& o, Streams& io) {
    // The number of games and the output file have no usable defaults, so they are required.
    // --games 0 passes, as just a missing option leaves the count negative.
    if (!o.args.empty() || o.games < 0 || o.output.empty()) return Usage(io);
    engine::TrainOptions t;
    t.games = o.games;
    t.seed = o.seed;
    t.threads = static_cast<int>(o.threads);
    t.hidden = static_cast<int>(o.hidden);
    t.checkEvery = o.checkEvery;
    t.checkGames = o.checkGames;
    t.output = o.output;
    t.start = o.start;
    // The learning rates are passed on only when given, so the defaults stay in TrainOptions and
    // are not repeated here.
    if (o.alpha) t.alpha = *o.alpha;
    if (o.alphaLeast) t.alphaLeast = *o.alphaLeast;
    std::string error;
    if (!engine::Train(t, io.out, error)) {
        io.err << "lodrin-engine: " << error << "\n";
        return 2;
    }
    return 0;
}

// The Expert's weights: the file named by --weights, else the one beside
// the program (or in its share folder when installed).
std::string DefaultWeightsPath() {
    // On Linux this link leads to the running program, wherever it was started from. If it cannot
    // be read, the error code form avoids an exception and the plain file name is returned, with
    // no program folder put in front of it.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return engine::kExpertNetFile;
    return WeightsPathFor(self.parent_path());
}

int RunCommand(const Options& given, Streams& io) {
    // A copy, because the pointer to the network has to be set and the caller's options are const.
    // The network itself is the local below; it is declared in this scope so that it lives until
    // the chosen handler has returned.
    Options o = given;
    std::optional<engine::NeuralNet> net;
    // The files are read just when one of the players is the Expert, so the standard level works
    // without any weights installed. A failed load has already been explained on the error output,
    // which is why only the status is returned.
    if (o.level == engine::Level::Expert || o.against == engine::Level::Expert) {
        net = LoadEngineExpert(o.weights, o.noBearoff, io.err, o.raceWeights, o.noRaceNet);
        if (!net) return 2;
        o.net = &*net;
    }
    const std::string& c = o.command;
    if (c == "train") return RunTrain(o, io);
    if (c == "best" || c == "moves" || c == "estimate" || c == "gnubgid")
        return RunQuestions(o, io);
    if (c == "selfplay") return RunSelfPlay(o, io);
    if (c == "bench") return RunBench(o, io);
    return Usage(io);
}

}  // namespace

std::optional<engine::NeuralNet> LoadEngineExpert(const std::string& weights, bool noBearoff,
                                                  std::ostream& err, const std::string& raceWeights,
                                                  bool noRaceNet) {
    // The set of the program folder, each network the one named instead
    // when one is; a contact network named brings the race network beside
    // it when there is one there, as a set is kept in a folder.
    engine::ExpertFiles files =
        engine::ExpertFilesIn(std::filesystem::path(DefaultWeightsPath()).parent_path());
    // The order of these steps decides which setting wins. A contact file named may replace the
    // race file by the one in its folder, or leave the program's if there is none; --race-weights
    // then overrides either. The two "no" switches come last and clear a path whatever set it.
    if (!weights.empty()) {
        files.contact = weights;
        std::error_code ec;
        const auto beside = std::filesystem::path(weights).parent_path() / engine::kRaceNetFile;
        if (std::filesystem::exists(beside, ec)) files.race = beside.string();
    }
    if (!raceWeights.empty()) files.race = raceWeights;
    if (noRaceNet) files.race.clear();
    if (noBearoff) files.bearoff.clear();
    std::string error, note;
    auto net = engine::LoadExpertNets(files, error, note);
    if (!net) {
        err << "lodrin-engine: the Expert level is not available: " << error << "\n";
        return std::nullopt;
    }
    // A note comes with a successful load: the network is still returned and the message is only a
    // warning, so it does not change the exit status.
    if (!note.empty())
        err << "lodrin-engine: the Expert plays its bear-offs by its race network: " << note
            << "\n";
    return net;
}

// Sends the line to the first command family that claims it and returns the exit status. The order
// matters: the families with options of their own must be tried before ParseOptions, which rejects
// any option it does not know.
int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    Streams io{in, out, err};
    // The analysis and the recorded self-play read their own options.
    if (!args.empty() && args[0] == "analyse")
        return engine::RunAnalyse({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "hint")
        return engine::RunHint({args.begin() + 1, args.end()}, in, out, err);
    // Looks for --record anywhere on the line, because selfplay is shared by two parsers and this
    // option decides between them. Without it the command goes on to the checks below.
    if (!args.empty() && args[0] == "selfplay" &&
        std::find(args.begin(), args.end(), "--record") != args.end())
        return engine::RunRecordedSelfPlay({args.begin() + 1, args.end()}, out, err);
    // The commands at a match score have their own options (tools/MatchCommands).
    if (IsMatchCommand(args)) return RunMatchCommand(args, in, out, err);
    // The contact network\'s commands (tools/ContactCommands).
    if (const auto status = RunContactCommand(args, in, out, err)) return *status;
    // Help that was asked for goes to standard output with status 0, unlike the same text after a
    // mistake. It is flushed before the stream is tested, since a write error may show up only
    // then.
    if (args.size() == 1 && args[0] == "--help") {
        WriteUsage(out);
        out.flush();
        return out ? 0 : 1;
    }
    // Unlike the handlers above, this one is given the whole line including the command name,
    // together with the path of the default weights.
    if (!args.empty() && args[0] == "train-race")
        return engine::RunTrainRace(args, DefaultWeightsPath(), out, err);
    const auto options = ParseOptions(args);
    // A malformed line or an option of another command gets the usage text. Just after that
    // Refusal is asked, so its more exact messages are about options that do belong to the
    // command.
    if (!options || !OptionsBelong(*options)) return Usage(io);
    if (const std::string refusal = Refusal(*options); !refusal.empty()) {
        err << "lodrin-engine: " << refusal << "\n";
        return 2;
    }
    const int status = RunCommand(*options, io);
    // Answers that could not be written are a failure, whatever they said.
    out.flush();
    // Buffered text may fail to reach a full disk or a closed pipe only at the flush, so the
    // stream is tested afterwards. Status 1 replaces the command's own status, even a success.
    if (!out) {
        err << "lodrin-engine: cannot write to standard output\n";
        return 1;
    }
    return status;
}

// Looks beside the program first, so a build folder with its own weights is preferred to an
// installed set. The installed path is returned without checking that the file exists; a missing
// file shows up when it is loaded. For /usr/bin the folder is /usr/share/lodrin, for /usr/games it
// is /usr/share/games/lodrin.
std::string WeightsPathFor(const std::filesystem::path& executableFolder) {
    std::error_code ec;
    const std::filesystem::path beside = executableFolder / engine::kExpertNetFile;
    if (std::filesystem::exists(beside, ec)) return beside.string();
    // Installed: PREFIX/bin beside PREFIX/share/lodrin, or PREFIX/games beside
    // PREFIX/share/games/lodrin as Debian installs a game.
    const std::filesystem::path share = executableFolder.parent_path() / "share";
    const std::filesystem::path folder =
        executableFolder.filename() == "games" ? share / "games" / "lodrin" : share / "lodrin";
    return (folder / engine::kExpertNetFile).string();
}

}  // namespace lodrin
