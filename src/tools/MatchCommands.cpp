// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/MatchCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "ai/ComputerPlayer.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/GnubgId.h"
#include "ai/MatchPlay.h"
#include "ai/NetMoves.h"
#include "ai/PositionId.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "store/MatExport.h"
#include "tools/EngineCommands.h"
#include "tools/MatchSelfPlay.h"

namespace lodrin {

// Answers the engine's questions that depend on a match score (the best move, the cube decision,
// the GNUbg ID of a position) and plays whole matches between two levels. RunMatchCommand has
// Parse turn the command line into one MatchOptions, loads the Expert's network if either side
// plays at that level, and passes both to RunQuestions or RunMatchSelfPlay. RunQuestions puts the
// words of the command line, or each line of the input, to one of three functions of the Answerer
// type. Parse has to come first and refuse unfit combinations, because AnswerBest and the chances
// part of AnswerCube dereference the network pointer without testing it. For a Standard level
// move, and to build a GNUbg ID from its parts, the work goes on to RunEngine.
std::string MatchScoreWords(const MatchScore& match) {
    if (!match.IsMatch()) return {};
    return " match " + std::to_string(match.length) + " " + std::to_string(match.computer) + "-" +
           std::to_string(match.human) + (match.crawford ? " crawford" : "");
}

// The cube command counts without --match, because its GNUbg ID carries the match. The empty test
// must stand before args[0] is read; the search then covers the whole line, so --match may stand
// anywhere in it.
bool IsMatchCommand(const std::vector<std::string>& args) {
    return (!args.empty() && args[0] == "cube") ||
           std::find(args.begin(), args.end(), "--match") != args.end();
}

namespace {

// The most matches one run plays.
constexpr std::int64_t kMostMatches = 1'000'000;

// What Parse read, handed on by const reference and not changed afterwards. Two defaults mean "not
// given" and are tested in Parse: side 0 and matches -1, which keeps --games 0 a valid request.
struct MatchOptions {
    std::string command;
    MatchScore match;
    bool scoreGiven = false;
    int side = 0;
    engine::Level level = engine::Level::Standard;
    // Empty when --against is not given; self-play then has both sides play at `level`.
    std::optional<engine::Level> against;
    bool againstMoney = false;
    engine::ExpertDepth depth = engine::ExpertDepth::ZeroPly;
    bool plyGiven = false;
    bool noBearoff = false;
    bool chances = false;  // the cube's answer followed by the chances it read
    std::string weights;
    std::int64_t matches = -1;
    std::string matFolder;  // each match written there as a .mat file
    std::uint64_t seed = 1;
    int threads = 1;
    // The words that are not options, in their order. For the question commands an empty list
    // means that the questions come from the input stream.
    std::vector<std::string> args;
};

// Reads a whole number from `least` to `most`, digits alone: "-1", "+5" and "" give nullopt, while
// "007" gives 7. The limit of 18 digits keeps the value below 10^18, which fits in 64 bits, so
// std::stoll cannot throw.
std::optional<std::int64_t> Count(const std::string& v, std::int64_t least, std::int64_t most) {
    if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t n = std::stoll(v);
    if (n < least || n > most) return std::nullopt;
    return n;
}

// The names must match exactly, lower case included: "Expert" gives nullopt.
std::optional<engine::Level> LevelNamed(const std::string& v) {
    if (v == "standard") return engine::Level::Standard;
    if (v == "expert") return engine::Level::Expert;
    return std::nullopt;
}

// The options, or nullopt with the reason in `error`.
std::optional<MatchOptions> Parse(const std::vector<std::string>& argv, std::string& error) {
    MatchOptions o;
    o.command = argv.empty() ? "" : argv[0];
    // The options seen so far, spelled as typed. The list serves twice: to refuse a repeated
    // option, and to tell further down which options were given, even where a value equals its
    // default.
    std::vector<std::string> given;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        const bool option = a.size() > 1 && a[0] == '-' && a[1] == '-';
        // Without this the later of two values would quietly win, as in --ply 0 --ply 2.
        if (option && std::find(given.begin(), given.end(), a) != given.end()) {
            error = a + " is given twice";
            return std::nullopt;
        }
        if (option) given.push_back(a);
        // The options that stand alone. A new option without a value has to be added here too, or
        // it would swallow the word after it.
        const bool flag =
            a == "--crawford" || a == "--against-money" || a == "--no-bearoff" || a == "--chances";
        if (option && !flag && i + 1 >= argv.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Moves i past the value, so the loop does not meet it again as a word of its own. A flag
        // or a plain word leaves v empty.
        const std::string v = option && !flag ? argv[++i] : std::string();
        if (a == "--match") {
            const auto n = Count(v, 1, engine::kLongestMatch);
            if (!n) {
                error = "--match must be 1 to " + std::to_string(engine::kLongestMatch);
                return std::nullopt;
            }
            o.match.length = static_cast<int>(*n);
        } else if (a == "--score") {
            // Splits at the first dash: "2-3" gives computer 2 and human 3. "23" has no dash and
            // "2--3" leaves "-3" for the second number, so both are refused. Whether the score
            // fits the match length is tested after the loop, since --score may come before
            // --match.
            const auto dash = v.find('-');
            const auto c =
                dash == std::string::npos ? std::nullopt : Count(v.substr(0, dash), 0, 99);
            const auto h =
                dash == std::string::npos ? std::nullopt : Count(v.substr(dash + 1), 0, 99);
            if (!c || !h) {
                error = "--score must be the computer's score and the human's, as 2-3";
                return std::nullopt;
            }
            o.match.computer = static_cast<int>(*c);
            o.match.human = static_cast<int>(*h);
            o.scoreGiven = true;
        } else if (a == "--crawford") {
            o.match.crawford = true;
        } else if (a == "--side") {
            if (v != "computer" && v != "human") {
                error = "--side must be computer or human";
                return std::nullopt;
            }
            o.side = v == "computer" ? Computer : Human;
        } else if (a == "--level" || a == "--against") {
            const auto level = LevelNamed(v);
            if (!level) {
                error = a + " must be standard or expert";
                return std::nullopt;
            }
            if (a == "--level")
                o.level = *level;
            else
                o.against = *level;
        } else if (a == "--against-money") {
            o.againstMoney = true;
        } else if (a == "--no-bearoff") {
            o.noBearoff = true;
        } else if (a == "--chances") {
            o.chances = true;
        } else if (a == "--weights") {
            o.weights = v;
        } else if (a == "--mat-folder") {
            o.matFolder = v;
        } else if (a == "--ply") {
            bool known = false;
            // The text is compared, not a number, so "01" is refused. The table of plies supplies
            // the depth that belongs to the number.
            for (const engine::ExpertPly& p : engine::kExpertPlies)
                if (v == std::to_string(p.plies)) {
                    o.depth = p.depth;
                    known = true;
                }
            if (!known) {
                error = "--ply must be 0, 1 or 2";
                return std::nullopt;
            }
            o.plyGiven = true;
        } else if (a == "--games") {
            const auto n = Count(v, 0, kMostMatches);
            if (!n) {
                error = "--games must be at most " + std::to_string(kMostMatches);
                return std::nullopt;
            }
            o.matches = *n;
        } else if (a == "--seed") {
            // The upper bound here refuses nothing; the limit is Count's 18 digits. That also
            // leaves room for WriteMatches to add the match's index to the seed without overflow.
            const auto n = Count(v, 0, std::numeric_limits<std::int64_t>::max());
            if (!n) {
                error = "--seed must be a number";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(*n);
        } else if (a == "--threads") {
            const auto n = Count(v, 1, 64);
            if (!n) {
                error = "--threads must be 1 to 64";
                return std::nullopt;
            }
            o.threads = static_cast<int>(*n);
        } else if (option) {
            error = a + " is not an option of " + o.command + " at a match score";
            return std::nullopt;
        } else {
            o.args.push_back(a);
        }
    }
    // Which options go with which command.
    const auto has = [&](const char* option) {
        // Asks what was typed, not what the value is: --level standard counts as given although
        // Standard is the default.
        return std::find(given.begin(), given.end(), option) != given.end();
    };
    const bool selfplay = o.command == "selfplay";
    if (selfplay) {
        // Self-play hands the players a match length and no score, so a starting score or a side
        // would have nothing to act on.
        for (const char* option : {"--score", "--crawford", "--side"})
            if (has(option)) {
                error = std::string(option) + " is not an option of selfplay";
                return std::nullopt;
            }
        if (o.matches < 0) {
            error = "selfplay --match needs --games";
            return std::nullopt;
        }
        // Otherwise --against expert alone would quietly set the default Standard level against
        // it.
        if (has("--against") && !has("--level")) {
            error = "--against needs --level";
            return std::nullopt;
        }
    } else if (o.command == "best" || o.command == "gnubgid" || o.command == "cube") {
        for (const char* option :
             {"--games", "--seed", "--threads", "--against", "--against-money"})
            if (has(option)) {
                error = std::string(option) + " is not an option of " + o.command;
                return std::nullopt;
            }
        // The side is required even when the question is a GNUbg ID, whose own side then takes its
        // place in AnswerBest. A position ID with dice does not say who is to move.
        if (o.command == "best" && o.side == 0) {
            error = "best needs --side";
            return std::nullopt;
        }
        if (o.command == "cube")
            for (const char* option : {"--side", "--match", "--score", "--crawford"})
                if (has(option)) {
                    error = std::string(option) +
                            " is not an option of cube: the GNUbg ID "
                            "carries the side, the cube and the match";
                    return std::nullopt;
                }
        // The ID is put together from its parts without a player, so the options that choose or
        // tune one are refused.
        if (o.command == "gnubgid")
            for (const char* option : {"--side", "--level", "--ply", "--weights", "--no-bearoff"})
                if (has(option)) {
                    error = std::string(option) + " is not an option of gnubgid";
                    return std::nullopt;
                }
    } else {
        error = "--match goes with selfplay, best and gnubgid";
        return std::nullopt;
    }
    if (has("--chances") && o.command != "cube") {
        error = "--chances is an option of cube alone";
        return std::nullopt;
    }
    // Comparing an empty `against` with a level gives false, so a missing --against does not count
    // as Expert.
    const bool expert = o.level == engine::Level::Expert || o.against == engine::Level::Expert;
    // AnswerCube reads the chances from the network, which is loaded for the Expert level alone.
    // This refusal is what keeps its pointer from being null there; since cube refuses --against,
    // the Expert meant here is `level`.
    if (o.chances && !expert) {
        error = "--chances needs the expert level";
        return std::nullopt;
    }
    if ((o.plyGiven || o.noBearoff || !o.weights.empty()) && !expert) {
        error = "--ply, --weights and --no-bearoff need the expert level";
        return std::nullopt;
    }
    // The score must be one a match can stand at.
    engine::GnubgState probe;
    // A sound position is filled in so that a refusal concerns the length, score and Crawford flag
    // from the options, not the board.
    probe.board = StartingPosition();
    probe.match = o.match;
    if (const auto refusal = engine::GnubgStateRefusal(probe)) {
        error = *refusal;
        return std::nullopt;
    }
    return o;
}

// Splits at any run of white space. A blank line gives no words, which the answerers refuse, so in
// a batch it still gets its own ERROR line and answers stay in step with questions.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Four decimals with the sign shown for gains as well: 0.25 becomes "+0.2500".
std::string Signed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.4f", v);
    return text;
}

// The answers of one question, in the words the money commands use.
using Answerer = std::optional<std::string> (*)(const MatchOptions&, const engine::NeuralNet*,
                                                const std::vector<std::string>&, std::string&);

// The Expert's move at the score: its steps, its value on the scale of
// money equity and the position after it.
std::optional<std::string> AnswerBest(const MatchOptions& o, const engine::NeuralNet* net,
                                      const std::vector<std::string>& words, std::string& error) {
    // A GNUbg ID with its dice, the side on roll to move at its own score and
    // cube; or a position ID and dice at the options' score, the cube at 1.
    engine::GnubgState s;
    // These two values hold for a position ID with dice. A GNUbg ID replaces the whole state
    // below, the options' side and score included.
    s.onRoll = o.side;
    s.match = o.match;
    if (words.size() == 1) {
        const auto read = engine::FromGnubgId(words[0], error);
        if (!read) return std::nullopt;
        // A first die of 0 marks an ID taken before the roll, which leaves no move to choose.
        if (read->die1 == 0) {
            error = "the GNUbg ID has no dice";
            return std::nullopt;
        }
        if (!read->match.IsMatch()) {
            error = "the GNUbg ID is not of a match";
            return std::nullopt;
        }
        s = *read;
    } else if (words.size() == 2) {
        const auto board = engine::PositionFromId(words[0], o.side, error);
        if (!board) return std::nullopt;
        // With all 15 checkers of one side off there is nothing left to move.
        if (board->Off[Computer].Count == 15 || board->Off[Human].Count == 15) {
            error = "the game is over";
            return std::nullopt;
        }
        const std::string& dice = words[1];
        // Exactly two characters, each tested before it is turned into a number: "31" passes and
        // gives 3 and 1, while "3 1", "07" and "6" do not.
        if (dice.size() != 2 || dice[0] < '1' || dice[0] > '6' || dice[1] < '1' || dice[1] > '6') {
            error = "dice must be two digits 1 to 6";
            return std::nullopt;
        }
        s.board = *board;
        s.die1 = dice[0] - '0';
        s.die2 = dice[1] - '0';
    } else {
        error = "expected a position ID and dice, or a GNUbg ID";
        return std::nullopt;
    }
    const int side = s.onRoll;
    GameState g;
    g.Board = s.board;
    // The smaller die goes first, so "31" and "13" both become 1 and 3 and get the same answer.
    g.Dice(1) = static_cast<std::int16_t>(std::min(s.die1, s.die2));
    g.Dice(2) = static_cast<std::int16_t>(std::max(s.die1, s.die2));
    g.Turn = side;
    // Works from the game state alone, so the dice and the turn must be in place before it.
    FillDiceToPlay(g);
    // The network is there: RunMatchCommand sends the Standard level's best to RunEngine, so this
    // function runs with the Expert loaded. The score is taken from the seat of the side on roll.
    const engine::MatchValues values(engine::ExpertMatchEquity(*net),
                                     engine::AwaysOf(s.match, side == Computer), s.cubeValue);
    const engine::ExpertChoice c =
        engine::ChooseMatchMove(*net, values, engine::NetBoardOf(g.Board, side), g.Dice(1),
                                g.Dice(2), PlaysFourSteps(g), o.depth);
    // A roll that cannot be played is an answer, not an error, and leaves the exit status at 0.
    if (c.move.count == 0) return "NONE";
    // The steps are played on a copy, one after the other, so that the ID at the end of the line
    // is of the position after the whole move.
    Position after = g.Board;
    std::string line = std::to_string(c.move.count);
    for (int i = 0; i < c.move.count; ++i) {
        // The chosen steps are in the network's terms; this turns each into the game's own points
        // for the side, which both the printed line and ApplyStepOn use.
        const MoveEntry e = engine::GameStep(c.move.steps[static_cast<std::size_t>(i)], side);
        line.append(" ").append(std::to_string(e.From)).append("/").append(std::to_string(e.To));
        ApplyStepOn(after, side, e.From, e.To);
    }
    return line + " " + Signed(c.equity) + " " + engine::PositionId(after, side);
}

// A GNUbg ID from its parts, as the money command writes it, with the match.
std::optional<std::string> AnswerGnubgId(const MatchOptions& o, const engine::NeuralNet*,
                                         const std::vector<std::string>& words,
                                         std::string& error) {
    if (words.size() != 5) {
        error = "expected a position ID, dice, cube value, cube owner and side";
        return std::nullopt;
    }
    // RunEngine checks the parts and writes the ID as for a money game, so the rules for dice and
    // cube stay in one place. The match is added afterwards by reading that ID back.
    std::vector<std::string> args{"gnubgid"};
    args.insert(args.end(), words.begin(), words.end());
    // An empty input of its own, so that the inner command cannot take lines from the batch of
    // questions.
    std::istringstream none;
    std::ostringstream out, err;
    if (RunEngine(args, none, out, err) != 0) {
        error = err.str();
        // RunQuestions puts its own prefix or "ERROR " before the reason, and ends the line
        // itself. The inner prefix and the closing line breaks are therefore cut off, which also
        // keeps a batch answer from ending in a blank line.
        const std::string prefix = "lodrin-engine: ";
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return std::nullopt;
    }
    std::string id = out.str();
    while (!id.empty() && id.back() == '\n') id.pop_back();
    auto s = engine::FromGnubgId(id, error);
    if (!s) return std::nullopt;
    s->match = o.match;
    // Parse tested the score with the starting position; here it is tested again together with the
    // real position and cube.
    if (const auto refusal = engine::GnubgStateRefusal(*s)) {
        error = *refusal;
        return std::nullopt;
    }
    return engine::GnubgId(*s);
}

// The score as the side `seat` sees it, its own as the computer's.
MatchScore SeenFrom(const MatchScore& m, int seat) {
    return seat == Computer ? m : MatchScore{m.length, m.computer, m.human, m.crawford};
}

// The cube before the roll of the side on roll in a GNUbg ID: whether that
// side doubles, and whether the other takes, each by the level's own rules
// (the Standard level's offer on the turn's draw that may offer).
std::optional<std::string> AnswerCube(const MatchOptions& o, const engine::NeuralNet* net,
                                      const std::vector<std::string>& words, std::string& error) {
    if (words.size() != 1) {
        error = "expected a GNUbg ID";
        return std::nullopt;
    }
    const auto s = engine::FromGnubgId(words[0], error);
    if (!s) return std::nullopt;
    if (s->die1 != 0) {
        error = "the cube is turned before the roll: the GNUbg ID has dice";
        return std::nullopt;
    }
    // One player answers for both sides of the cube. At the Standard level `net` is null.
    const auto player = engine::MakeComputerPlayer(o.level, net, o.depth);
    const int doubler = s->onRoll;
    const int taker = doubler == Computer ? Human : Computer;
    // The player's rules speak for the computer's seat, so each side is put there in turn: first
    // the doubler with its view of the score, then the taker with its own.
    GameState mine = engine::AsComputer(s->board, doubler, s->cubeValue, s->cubeOwner);
    mine.Match = SeenFrom(s->match, doubler);
    GameState theirs = engine::AsComputer(s->board, taker, s->cubeValue, s->cubeOwner);
    theirs.Match = SeenFrom(s->match, taker);
    const bool doubles = engine::ComputerOffersDouble(*player, mine, 8);
    // Asked even when no double is offered, so "no-double take" and "no-double drop" are both
    // possible answers.
    const bool takes = player->TakesDouble(theirs);
    std::string answer =
        std::string(doubles ? "double" : "no-double") + (takes ? " take" : " drop");
    if (o.chances) {
        // What the rule reads, for the doubler before its roll: its chances
        // at 0-ply, the same one roll ahead (each roll played at 0-ply, the
        // ones the rule decides on) and the cube's life.
        const engine::NetBoard board = engine::NetBoardOf(mine.Board, Computer);
        const engine::Chances now = engine::ExpertChances(*net, board);
        const engine::Chances ahead = engine::RollAheadChances(*net, board);
        char text[32];
        // The order is part of the answer: all the chances now, then all those one roll ahead,
        // then the cube's life, each after a blank.
        for (const engine::Chances* c : {&now, &ahead})
            for (float v : *c) {
                std::snprintf(text, sizeof text, " %.6f", static_cast<double>(v));
                answer += text;
            }
        std::snprintf(text, sizeof text, " %.4f", engine::CubeLife(board));
        answer += text;
    }
    return answer;
}

int RunQuestions(const MatchOptions& o, const engine::NeuralNet* net, Answerer answer,
                 std::istream& in, std::ostream& out, std::ostream& err) {
    // Words on the command line are one question, whose failure goes to `err`. Without them each
    // input line is a question, and a failure is written to `out` in the answer's place.
    if (!o.args.empty()) {
        std::string error;
        const auto a = answer(o, net, o.args, error);
        if (!a) {
            err << "lodrin-engine: " << error << "\n";
            return 2;
        }
        out << *a << "\n";
        return 0;
    }
    bool failed = false;
    for (std::string line; std::getline(in, line);) {
        std::string error;
        const auto a = answer(o, net, Words(line), error);
        // Once the output has failed, further answers would be lost, so the batch stops;
        // RunMatchCommand then reports the failure.
        if (!out) break;
        if (a) {
            // std::endl flushes each answer, so a program that waits for one before it sends the
            // next question is not left hanging.
            out << *a << std::endl;
        } else {
            // A bad question does not end the batch: the rest are still answered, and the exit
            // status of 2 tells at the end that at least one failed.
            out << "ERROR " << error << std::endl;
            failed = true;
        }
    }
    return failed ? 2 : 0;
}

// Match k from seed + k, each written as match-K.mat in the folder with
// match-K.txt beside it: a line "C H crawford|-" for the score before each
// game and "final C H", the first level in the computer's column.
int WriteMatches(const MatchOptions& o, const engine::MatchSide& first,
                 const engine::MatchSide& second, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    // With an error code the call does not throw when the folder cannot be made; the failure shows
    // when the files in it cannot be opened.
    std::error_code ec;
    fs::create_directories(o.matFolder, ec);
    for (std::int64_t k = 0; k < o.matches; ++k) {
        // With --seed 5, match-1 is played from seed 5 and match-3 from seed 7, so any one match
        // can be played again by itself with --games 1 and its own seed.
        const engine::MatchPlayed m = engine::PlayMatch(
            first, second, o.match.length, o.seed + static_cast<std::uint64_t>(k), true);
        std::vector<GameRecord> games;
        std::vector<MatchScore> before;
        // A match to 3 points in which the computer's column wins 2 points and then 1 gives the
        // lines "0 0 -", "2 0 crawford" and "final 3 0".
        std::string expected;
        for (const engine::MatchGameRecord& g : m.games) {
            games.push_back(g.record);
            before.push_back(g.before);
            expected += std::to_string(g.before.computer) + " " + std::to_string(g.before.human) +
                        (g.before.crawford ? " crawford\n" : " -\n");
        }
        expected += "final " + std::to_string(m.final.computer) + " " +
                    std::to_string(m.final.human) + "\n";
        const fs::path base = fs::path(o.matFolder) / ("match-" + std::to_string(k + 1));
        // Binary mode writes the text byte for byte, so line ends are not translated on Windows.
        std::ofstream mat(base.string() + ".mat", std::ios::binary);
        mat << ExportMatch(games, before, o.match.length, LevelName(second.player->level()), "");
        std::ofstream txt(base.string() + ".txt", std::ios::binary);
        txt << expected;
        if (!mat || !txt) {
            err << "lodrin-engine: cannot write " << base.string() << ".mat\n";
            return 2;
        }
    }
    out << "matches " << o.matches << " to " << o.match.length << " points written to "
        << o.matFolder << "\n";
    return 0;
}

int RunMatchSelfPlay(const MatchOptions& o, const engine::NeuralNet* net, std::ostream& out,
                     std::ostream& err) {
    // Without --against a level plays itself, which with --against-money compares its match play
    // with its money play.
    const engine::Level against = o.against.value_or(o.level);
    const auto first = engine::MakeComputerPlayer(o.level, net, o.depth);
    const auto second = engine::MakeComputerPlayer(against, net, o.depth);
    // Only the second side can be set to play as in money play. With a folder given the matches
    // are written out, and the statistics below are skipped.
    if (!o.matFolder.empty())
        return WriteMatches(o, {first.get(), false}, {second.get(), o.againstMoney}, out, err);
    // The clock starts after the players are made, so the rate counts play alone. A steady clock
    // is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    const engine::MatchTotals t =
        engine::PlayMatches({first.get(), false}, {second.get(), o.againstMoney}, o.match.length,
                            o.matches, o.seed, o.threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // With --games 0 this is 1, so that the games per match come out as 0 and not as 0 divided by
    // 0.
    const double matches = t.matches > 0 ? static_cast<double>(t.matches) : 1.0;
    char text[1024];
    // The casts to long long fit %lld on every platform, as std::int64_t is plain long on some.
    std::snprintf(
        text, sizeof text,
        "matches %lld to %d points\n%s against %s%s\nmatches won %lld\nshare %.4f\n"
        "standard error %.4f\ngames per match %.2f\ncrawford games %lld\ngames with a double "
        "%lld\ndoubles dropped %lld\nconcessions %lld\ngammons %lld\nmatches per second %.1f\n",
        static_cast<long long>(t.matches), o.match.length, LevelName(o.level), LevelName(against),
        o.againstMoney ? " playing as in money play" : "", static_cast<long long>(t.won), t.share,
        t.standardError, static_cast<double>(t.games) / matches,
        static_cast<long long>(t.crawfordGames), static_cast<long long>(t.doubled),
        static_cast<long long>(t.dropped), static_cast<long long>(t.conceded),
        static_cast<long long>(t.gammons), seconds > 0 ? matches / seconds : 0.0);
    out << text;
    return 0;
}

}  // namespace

// Returns 0 when all went well, 2 for bad options, a failed load or a refused question, and 1 when
// the output could not be written.
int RunMatchCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    std::string error;
    const auto o = Parse(args, error);
    if (!o) {
        err << "lodrin-engine: " << error << "\n";
        return 2;
    }
    // Owns the network for the whole command. The players and answerers get a plain pointer to it,
    // so it has to outlive them.
    std::optional<engine::NeuralNet> net;
    if (o->level == engine::Level::Expert || o->against == engine::Level::Expert) {
        // The loader has written its reason to `err` by the time it returns nothing, so no message
        // is added here.
        net = LoadEngineExpert(o->weights, o->noBearoff, err);
        if (!net) return 2;
    }
    const engine::NeuralNet* expert = net ? &*net : nullptr;
    int status = 2;
    if (o->command == "selfplay") {
        status = o->args.empty() ? RunMatchSelfPlay(*o, expert, out, err) : 2;
        if (!o->args.empty()) err << "lodrin-engine: selfplay takes no words besides options\n";
    } else if (o->command == "gnubgid") {
        status = RunQuestions(*o, expert, AnswerGnubgId, in, out, err);
    } else if (o->command == "cube") {
        status = RunQuestions(*o, expert, AnswerCube, in, out, err);
    } else if (o->level == engine::Level::Standard) {
        // The Standard level's move does not depend on the score.
        std::vector<std::string> money{"best", "--side",
                                       o->side == Computer ? "computer" : "human"};
        // The words go on unchanged, and with none RunEngine gets the same input stream to read
        // its questions from. The match options are left off.
        money.insert(money.end(), o->args.begin(), o->args.end());
        status = RunEngine(money, in, out, err);
    } else {
        status = RunQuestions(*o, expert, AnswerBest, in, out, err);
    }
    // Output may still sit in a buffer, where a full disk or a closed pipe does not show yet. The
    // flush has to come before the test, and a failure replaces whatever status the command gave.
    out.flush();
    if (!out) {
        err << "lodrin-engine: cannot write to standard output\n";
        return 1;
    }
    return status;
}

}  // namespace lodrin
