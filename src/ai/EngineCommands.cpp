/*
 * Runs one command of the engine's command line: the words are parsed into options, handed to the
 * command's runner, and the outcome becomes the exit status. The question commands take a single
 * question from the arguments or one from each input line, and both ways go through Answer, which
 * gives a line of text or an error sentence. Searches work in the mover's numbering, so results
 * for the human side are converted back before they are printed. Self-play and the bench print
 * reports of their own and return 1 when their check of the engine fails, while bad usage and bad
 * questions return 2. Output that cannot be written turns any of these into 1.
 */
#include "ai/EngineCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Choice.h"
#include "ai/Cube.h"
#include "ai/GnubgId.h"
#include "ai/MoveSearch.h"
#include "ai/PositionId.h"
#include "ai/SearchBoard.h"
#include "ai/SelfPlay.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/Rules.h"

namespace lodrin {

namespace {

using engine::SearchResult;
using engine::SearchTask;

// Borrowed from the caller of RunEngine, so every command can run on string streams as well as on
// the standard ones.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Returns the status for bad usage, so a command can end with "return Usage(io)"; the text goes to
// the error stream and leaves the output empty.
int Usage(Streams& io) {
    io.err << "usage:\n"
              "  lodrin-engine best --side computer|human [--doubles-defeated] [ID DICE]\n"
              "  lodrin-engine moves --side computer|human [--doubles-defeated] [ID DICE]\n"
              "  lodrin-engine estimate [ID]\n"
              "  lodrin-engine gnubgid [ID DICE|- CUBE centre|computer|human computer|human]\n"
              "  lodrin-engine gnubgid [GNUBGID]\n"
              "  lodrin-engine selfplay --games N [--seed S]\n"
              "  lodrin-engine bench\n";
    return 2;
}

// The most games one self-play run plays.
constexpr std::int64_t kMostGames = 10'000'000;

struct Options {
    std::string command;
    // 0 means that no --side was given, which best and moves refuse.
    int side = 0;
    bool doublesDefeated = false;
    // -1 means that no --games was given; 0 would not do, being a number of games that self-play
    // accepts.
    std::int64_t games = -1;
    std::uint64_t seed = 1;
    std::vector<std::string> args;
    std::vector<std::string> given;  // the options named on the line
};

// Whether every option given belongs to the command.
bool OptionsBelong(const Options& o) {
    // Stays empty for the other commands, unknown ones included, so "bench --seed 3" ends in the
    // usage text instead of having its option silently ignored.
    std::vector<std::string> allowed;
    if (o.command == "best" || o.command == "moves")
        allowed = {"--side", "--doubles-defeated"};
    else if (o.command == "selfplay")
        allowed = {"--games", "--seed"};
    for (const std::string& g : o.given)
        if (std::find(allowed.begin(), allowed.end(), g) == allowed.end()) return false;
    return true;
}

// The words start with the command itself, not with a program name. Options and plain words may be
// mixed in any order, and an option given twice keeps its last value. Anything malformed gives
// nullopt, which RunEngine answers with the usage text.
std::optional<Options> ParseOptions(const std::vector<std::string>& argv) {
    const int argc = static_cast<int>(argv.size());
    if (argc < 1) return std::nullopt;
    Options o;
    o.command = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[static_cast<std::size_t>(i)];
        // Moves the loop's own index on, so the value is not read again as a word of its own.
        // Whatever follows is taken, even a word starting with two dashes; the callers then refuse
        // it.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return argv[static_cast<std::size_t>(++i)];
        };
        if (a.size() > 1 && a[0] == '-' && a[1] == '-') o.given.push_back(a);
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
        } else if (a == "--games" || a == "--seed") {
            const auto v = value();
            // The conversions below are more lenient than this: they would skip leading spaces,
            // stop quietly at a letter ("12x" as 12), and std::stoull would wrap "-1" round to the
            // largest number.
            if (!v || v->empty() || v->find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            // Digits alone can still be too many: twenty nines fit neither type, and the
            // conversion throws.
            try {
                if (a == "--games")
                    o.games = std::stoll(*v);
                else
                    o.seed = std::stoull(*v);
            } catch (...) {
                return std::nullopt;
            }
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            // Only two dashes make an option. The single "-" that gnubgid takes for dice not yet
            // rolled falls through to the plain words.
            return std::nullopt;
        } else {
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

std::optional<Question> ReadQuestion(const Options& o, const std::string& id,
                                     const std::string& diceText, std::string& error) {
    Question q;
    q.side = o.side;
    const auto board = engine::PositionFromId(id, o.side, error);
    if (!board) return std::nullopt;
    // PositionFromId can give a finished game, with all fifteen checkers of a side off; there is
    // no move to ask for then.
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
    // The smaller die goes first, so "63" and "36" ask the same question.
    q.g.Dice(1) = static_cast<std::int16_t>(std::min(a, b));
    q.g.Dice(2) = static_cast<std::int16_t>(std::max(a, b));
    q.g.Turn = o.side;
    FillDiceToPlay(q.g);
    return q;
}

SearchTask TaskOf(const Question& q) {
    return q.side == Computer ? ComputerSearch(q.g) : HumanSearch(q.g);
}

// The position after the steps of a search (mover's numbering), as an ID
// with the same side on roll.
std::string IdAfter(const SearchTask& task, const MoveList& steps, int side) {
    // The task's board is in the mover's numbering, so the steps are played as the computer's
    // whichever side moves. For the human the result is mirrored back before it becomes an ID.
    Position p = task.board;
    for (int i = 1; i <= steps.Count; ++i)
        ApplyStepOn(p, Computer, steps.Entry(i).From, steps.Entry(i).To);
    return engine::PositionId(side == Computer ? p : engine::Mirrored(p), side);
}

// The line is the number of steps, each step as from/to, the score and the ID of the position
// reached: two steps might read "2 8/5 6/5", then score and ID. Without a legal step it is just
// "NONE".
std::string AnswerBest(const Question& q) {
    const SearchTask task = TaskOf(q);
    const SearchResult r = engine::Search(task);
    if (r.moves.Count == 0) return "NONE";
    // Renumbered for printing only; IdAfter below still needs the steps in the mover's numbering.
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

// Lists the positions that can be reached, not the ways to reach them. The candidates are gone
// through twice: the first pass finds the greatest number of steps, the second keeps those of that
// length, since a player must use as many dice as possible.
std::string AnswerMoves(const Question& q) {
    const SearchTask task = TaskOf(q);
    int longest = 0;
    engine::ForEachCandidate(
        task, [&](const MoveList& steps) { longest = std::max<int>(longest, steps.Count); });
    if (longest == 0) return "NONE";
    std::vector<std::string> ids;
    engine::ForEachCandidate(task, [&](const MoveList& steps) {
        if (steps.Count == longest) ids.push_back(IdAfter(task, steps, q.side));
    });
    // std::unique drops only equal neighbours, so the sort has to come first. It also makes the
    // answer independent of the order in which candidates are produced: the same position reached
    // by playing the dice either way round appears once.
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

std::optional<std::string> AnswerEstimate(const std::string& id, std::string& error) {
    // There is no --side for this command; the ID is read with the computer as the side on roll.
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

// Whatever is not one of the two players, Nobody included, reads as "centre"; SideNamed does not
// know that word, so AnswerGnubgId handles it apart.
const char* SideName(int player) {
    return player == Computer ? "computer" : player == Human ? "human" : "centre";
}

// A GNUbg ID from its parts (ID DICE CUBE OWNER SIDE), or the parts of a
// GNUbg ID, in the same order and words.
std::optional<std::string> AnswerGnubgId(const std::vector<std::string>& words,
                                         std::string& error) {
    // The number of words picks the direction: one is a GNUbg ID to take apart, five are the parts
    // to put together. The output of one direction can be given to the other as it is.
    if (words.size() == 1) {
        const auto s = engine::FromGnubgId(words[0], error);
        if (!s) return std::nullopt;
        // A first die of 0 means that the dice are not rolled yet, shown as "-".
        const std::string dice =
            s->die1 ? std::to_string(s->die1) + std::to_string(s->die2) : std::string("-");
        return engine::PositionId(s->board, s->onRoll) + " " + dice + " " +
               std::to_string(s->cubeValue) + " " + SideName(s->cubeOwner) + " " +
               SideName(s->onRoll);
    }
    if (words.size() != 5) {
        error = "expected a GNUbg ID, or a position ID, dice, cube value, cube owner and side";
        return std::nullopt;
    }
    engine::GnubgState s;
    const auto side = SideNamed(words[4]);
    if (!side) {
        error = "side must be computer or human";
        return std::nullopt;
    }
    // Set before the position is read, because the same ID text stands for different boards
    // depending on the side on roll.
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
    // 0 marks "no match yet". The word is compared as text with each power of two, so "4" is
    // accepted while "3", "04" and "4x" all leave the 0 and are refused below.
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
    return engine::GnubgId(s);
}

// Splits at any run of spaces or tabs. A blank line gives no words, which Answer then refuses as a
// wrong number of them.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Answers one question; nullopt with `error` set for bad input.
std::optional<std::string> Answer(const Options& o, const std::vector<std::string>& words,
                                  std::string& error) {
    if (o.command == "gnubgid") return AnswerGnubgId(words, error);
    if (o.command == "estimate") {
        if (words.size() != 1) {
            error = "expected a position ID";
            return std::nullopt;
        }
        return AnswerEstimate(words[0], error);
    }
    // What remains is best and moves, which share their input and differ only in the answer.
    if (words.size() != 2) {
        error = "expected a position ID and dice";
        return std::nullopt;
    }
    const auto q = ReadQuestion(o, words[0], words[1], error);
    if (!q) return std::nullopt;
    return o.command == "best" ? AnswerBest(*q) : AnswerMoves(*q);
}

int RunQuestions(const Options& o, Streams& io) {
    // estimate and gnubgid do without --side, as the first fixes the side and the second reads it
    // from its words.
    if (o.command != "estimate" && o.command != "gnubgid" && o.side == 0) return Usage(io);
    // Words on the command line are one question, and the input is then not read. Its error goes
    // to the error stream, unlike those of the loop below.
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
    // A bad line does not stop the run, but it is remembered for the exit status.
    bool failed = false;
    for (std::string line; std::getline(io.in, line);) {
        std::string error;
        const auto answer = Answer(o, Words(line), error);
        if (!io.out) break;  // nobody reads the answers any more
        if (answer) {
            // std::endl flushes each answer, so a program that sends its questions one at a time
            // through a pipe gets its reply before it sends the next.
            io.out << *answer << std::endl;
        } else {
            // Written among the answers, not to the error stream, so the output keeps one line for
            // each input line.
            io.out << "ERROR " << error << std::endl;
            failed = true;
        }
    }
    return failed ? 2 : 0;
}

int RunSelfPlay(const Options& o, Streams& io) {
    // A negative count can only be the default, as the parser takes digits alone; 0 games is
    // allowed and gives a report of zeros.
    if (o.games < 0 || !o.args.empty()) return Usage(io);
    if (o.games > kMostGames) {
        io.err << "lodrin-engine: --games must be at most " << kMostGames << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const engine::SelfPlayTotals t = engine::SelfPlay(o.games, o.seed);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The totals are not printed in this case, only the position where the check failed.
    if (!t.violation.empty()) {
        io.out << "invariant broken in position " << t.violation << std::endl;
        return 1;
    }
    char text[512];
    // The two conditions at the end avoid a division by zero, after a run of no games or one too
    // short for the clock to measure.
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

// Times the search over a fixed set of positions, then checks that the ordered search chooses the
// same moves. The signature sums up the choices and scores, so two builds that print the same one
// very probably play the set alike.
int RunBench(const Options& o, Streams& io) {
    if (!o.args.empty()) return Usage(io);
    const std::vector<engine::TurnRecord> set = engine::BenchSet();
    std::vector<SearchTask> tasks;
    int doubles = 0;
    // The tasks are built before any clock starts, so the setting up does not count. Each record
    // is searched as the computer's turn.
    for (const engine::TurnRecord& t : set) {
        GameState g;
        g.Board = t.board;
        g.Dice(1) = static_cast<std::int16_t>(t.die1);
        g.Dice(2) = static_cast<std::int16_t>(t.die2);
        FillDiceToPlay(g);
        tasks.push_back(ComputerSearch(g));
        if (t.die1 == t.die2) ++doubles;
    }

    using Clock = std::chrono::steady_clock;
    // Starts far above any real search time, so the first round replaces it. Keeping each
    // position's best time over the rounds filters out moments when the machine was busy
    // elsewhere.
    std::vector<double> fastest(tasks.size(), 1e9);
    std::uint64_t signature = 0;
    std::int64_t candidates = 0;
    std::int64_t scored = 0;
    double total = 0;
    int rounds = 0;
    // At least three rounds and at least a second altogether: rounds of 0.5 s stop after three,
    // rounds of 0.1 s go on for about ten.
    while (rounds < 3 || total < 1.0) {
        // Begun afresh in each round, like the two counters below, so the printed figures describe
        // one round and do not depend on how many were run.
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
            // The count goes in ahead of the steps, so that lists of different lengths do not run
            // into one another in the hash.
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
    // The fastest of three whole rounds is kept here.
    double orderedTime = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto orderedStart = Clock::now();
        for (std::size_t i = 0; i < tasks.size(); ++i)
            ordered[i] = engine::SearchInOrder(tasks[i], nullptr);
        orderedTime = std::min(orderedTime,
                               std::chrono::duration<double>(Clock::now() - orderedStart).count());
    }
    // Searches once more outside the timing, so the comparison costs neither rate anything. Both
    // the steps and the score must agree.
    bool same = true;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const SearchResult quick = engine::Search(tasks[i]);
        same = same && ordered[i].moves == quick.moves && ordered[i].score == quick.score;
    }
    // The slowest position among the doubles, each taken at its fastest: best times of 2 ms and 5
    // ms give 5 ms.
    double slowestDoubles = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].fourSteps) slowestDoubles = std::max(slowestDoubles, fastest[i]);
    char text[512];
    // Rates are one round's candidates over one round's time: 300000 candidates in 0.15 s make
    // 2000000 per second.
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
    // Tested after the report is out, so the figures can still be read when the check fails.
    if (!same) {
        io.out << "the searches in order chose differently" << std::endl;
        return 1;
    }
    return 0;
}

int RunCommand(const Options& o, Streams& io) {
    const std::string& c = o.command;
    if (c == "best" || c == "moves" || c == "estimate" || c == "gnubgid")
        return RunQuestions(o, io);
    if (c == "selfplay") return RunSelfPlay(o, io);
    if (c == "bench") return RunBench(o, io);
    return Usage(io);
}

}  // namespace

int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    Streams io{in, out, err};
    const auto options = ParseOptions(args);
    // Both checks come before the command starts, so a mistyped line prints nothing to the output
    // and plays no games.
    if (!options || !OptionsBelong(*options)) return Usage(io);
    const int status = RunCommand(*options, io);
    // Answers that could not be written are a failure, whatever they said.
    out.flush();
    // Looked at only after the flush, since a full disk or a closed pipe may not show until the
    // buffered text goes out. This result replaces the command's own status.
    if (!out) {
        err << "lodrin-engine: cannot write to standard output\n";
        return 1;
    }
    return status;
}

}  // namespace lodrin
