// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/RecordedSelfPlay.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "ai/ComputerPlayer.h"
#include "ai/Dice.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "game/Rules.h"
#include "store/BinaryFile.h"
#include "tools/AnalyseCommand.h"

namespace lodrin::engine {

namespace {

// Plays whole games between two computer levels, turns each into a game record and writes them all
// to one file. RunRecordedSelfPlay parses the options, loads the network when a side plays the
// Expert, and lets several threads call RecordedGame, one game number at a time. RecordedGame
// keeps the real board and shows it to the player on roll through AsComputer, so both sides decide
// from the computer's chair; RealStep turns the chosen steps back. Games share nothing but the
// options and the network, and the file is written after the last thread has joined.
int Other(int side) { return side == Computer ? Human : Computer; }

RecordEvent Event(RecordEventKind kind, int player) {
    RecordEvent e;
    e.kind = kind;
    e.player = player;
    return e;
}

// A number of plies that kExpertPlies does not list falls back to OnePly and is not reported.
ExpertDepth DepthOfPlies(int plies) {
    for (const ExpertPly& p : kExpertPlies)
        if (p.plies == plies) return p.depth;
    return ExpertDepth::OnePly;
}

// The time is UTC. gmtime_r fills the caller's own tm, which matters because games on several
// threads ask for the time at once. The start time is the part of a record that does not follow
// from the seed.
std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

GameRecord RecordedGame(const RecordedPlayOptions& o, const NeuralNet* expert, std::int64_t k) {
    const ExpertDepth depth = DepthOfPlies(o.expertPlies);
    const auto computerPlayer = MakeComputerPlayer(o.computer, expert, depth);
    const auto humanPlayer = MakeComputerPlayer(o.human, expert, depth);
    const auto of = [&](int side) -> const ComputerPlayer& {
        return side == Computer ? *computerPlayer : *humanPlayer;
    };
    const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(k);
    DiceGenerator dice(seed);
    // The cube's draws have a generator of their own, so playing with the cube does not shift the
    // rolls that the seed gives.
    DiceGenerator draws(seed ^ 0xC0BEC0BEC0BEC0BEull);

    GameRecord game;
    game.started = Now();
    game.player = LevelName(o.human);
    game.doubling = o.cube;
    game.level = LevelName(o.computer);
    Position board = StartingPosition();
    int cubeValue = 1, cubeOwner = Nobody;
    int d1, d2;
    bool first;
    OpeningRoll(dice, d1, d2, first);
    game.events.push_back(RecordEvent{
        RecordEventKind::Opening, Nobody, first ? d2 : d1, first ? d1 : d2, {}, 1, Nobody});
    int onRoll = first ? Computer : Human;
    const auto end = [&](int winner, ResultKind kind, int points) {
        game.result = RecordResult{winner, kind, points};
    };
    // The bound ends a game that would go on without end.
    for (int turn = 0; turn < 10'000; ++turn) {
        // There is no cube before the opening move. Concessions sit in this block too, so without
        // the cube every game is played on.
        if (o.cube && turn > 0) {
            const GameState mine = AsComputer(board, onRoll, cubeValue, cubeOwner);
            // The shift keeps the top three bits, 0 to 7. One draw is taken each turn, whether or
            // not a double follows.
            const int r = static_cast<int>((draws.Next() >> 61) + 1);  // 1 to 8
            if (ComputerOffersDouble(of(onRoll), mine, r)) {
                game.events.push_back(Event(RecordEventKind::Double, onRoll));
                const GameState theirs = AsComputer(board, Other(onRoll), cubeValue, cubeOwner);
                if (!of(Other(onRoll)).TakesDouble(theirs)) {
                    game.events.push_back(Event(RecordEventKind::Drop, Other(onRoll)));
                    // A refused double loses the value from before the offer: with the cube at 2,
                    // the doubler gets 2 points and not 4.
                    end(onRoll, ResultKind::Single, cubeValue);
                    return game;
                }
                // The cube changes only once it is taken, and then belongs to the side that took
                // it. The Take event carries the new value and owner.
                cubeValue *= 2;
                cubeOwner = Other(onRoll);
                game.events.push_back(
                    RecordEvent{RecordEventKind::Take, cubeOwner, 0, 0, {}, cubeValue, cubeOwner});
            }
            // The state is built again here, so that after a take the concession is weighed with
            // the doubled cube.
            if (of(onRoll).Concedes(AsComputer(board, onRoll, cubeValue, cubeOwner))) {
                game.events.push_back(Event(RecordEventKind::Concede, onRoll));
                const GameResult result = ScoreGame(board, Other(onRoll), true, cubeValue);
                end(Other(onRoll), result.kind, result.points);
                return game;
            }
        }
        GameState g = AsComputer(board, onRoll, cubeValue, cubeOwner);
        g.Dice(1) = static_cast<std::int16_t>(d2);
        g.Dice(2) = static_cast<std::int16_t>(d1);
        FillDiceToPlay(g);
        const MoveList chosen = of(onRoll).ChooseMove(g);
        MoveList real;
        for (int i = 1; i <= chosen.Count; ++i) {
            // MoveList counts from 1, so Count goes up first and then names the new entry.
            ++real.Count;
            real.Entry(real.Count) = RealStep(chosen.Entry(i), onRoll);
        }
        // The steps must be worked out before the loop below changes the board they start from.
        const std::vector<PlayedStep> steps = StepsOfMove(board, onRoll, real);
        for (int i = 1; i <= real.Count; ++i)
            ApplyStepOn(board, onRoll, real.Entry(i).From, real.Entry(i).To);
        // A turn without steps is still recorded, with its dice, as CannotMove.
        RecordEvent move{steps.empty() ? RecordEventKind::CannotMove : RecordEventKind::Move,
                         onRoll,
                         d2,
                         d1,
                         steps,
                         1,
                         Nobody};
        game.events.push_back(move);
        if (board.Off[onRoll].Count >= 15) {
            const GameResult result = ScoreGame(board, onRoll, false, cubeValue);
            end(onRoll, result.kind, result.points);
            return game;
        }
        onRoll = Other(onRoll);
        Roll(dice, d1, d2);
    }
    // A game that reaches the turn limit has no result; the totals count it as a game but give no
    // points for it.
    return game;
}

namespace {

struct ParsedOptions {
    RecordedPlayOptions play;
    std::string file;
    std::string weights;
    bool noBearoff = false;
};

// The whole text must be one number within the bounds: "12" reads to the end and passes, "12x"
// stops at the x and fails. Text that is empty or too large for 64 bits fails as well. `value`
// changes only on success.
bool ParseNumber(const std::string& text, std::int64_t least, std::int64_t most,
                 std::int64_t& value) {
    std::istringstream in(text);
    std::int64_t v = 0;
    if (!(in >> v) || !in.eof() || v < least || v > most) return false;
    value = v;
    return true;
}

bool ParseLevel(const std::string& text, Level& level) {
    if (text == "standard")
        level = Level::Standard;
    else if (text == "expert")
        level = Level::Expert;
    else
        return false;
    return true;
}

std::optional<ParsedOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    ParsedOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        std::int64_t n = 0;
        if (a == "--cube") {
            o.play.cube = true;
        } else if (a == "--no-bearoff") {
            // Options without a value are matched before the hasValue test, so they may stand
            // last. That test guards every args[++i] below it.
            o.noBearoff = true;
        } else if (!hasValue) {
            error = a + " needs a value";
            return std::nullopt;
        } else if (a == "--record") {
            o.file = args[++i];
        } else if (a == "--weights") {
            o.weights = args[++i];
        } else if (a == "--level" || a == "--against") {
            if (!ParseLevel(args[++i], a == "--level" ? o.play.computer : o.play.human)) {
                error = "levels are standard and expert";
                return std::nullopt;
            }
        } else if (a == "--games" && ParseNumber(args[++i], 1, 1'000'000, n)) {
            o.play.games = n;
        } else if (a == "--seed" && ParseNumber(args[++i], 0, INT64_MAX, n)) {
            o.play.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--threads" && ParseNumber(args[++i], 1, 64, n)) {
            o.play.threads = static_cast<int>(n);
        } else if (a == "--ply" && ParseNumber(args[++i], 0, 2, n)) {
            o.play.expertPlies = static_cast<int>(n);
        } else {
            error = "cannot read " + a + (hasValue ? " " + args[i] : "");
            return std::nullopt;
        }
    }
    if (o.file.empty()) {
        error = "--record needs a file";
        return std::nullopt;
    }
    return o;
}

}  // namespace

int RunRecordedSelfPlay(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    std::string error;
    const std::optional<ParsedOptions> o = Parse(args, error);
    if (!o) {
        err << "lodrin-engine: " << error << "\n"
            << "usage: lodrin-engine selfplay --record FILE [--games N] [--seed S]\n"
               "    [--level L] [--against L] [--cube] [--threads T] [--ply P]\n";
        return 2;
    }
    // The network is loaded once and shared by all threads through a const pointer. Between two
    // Standard sides it stays empty and RecordedGame gets null.
    std::optional<NeuralNet> net;
    if (o->play.computer == Level::Expert || o->play.human == Level::Expert) {
        net = LoadToolsExpert(o->weights, !o->noBearoff, err);
        if (!net) return 2;
    }
    const auto count = static_cast<std::size_t>(o->play.games);
    // Each game has its slot before the threads start, so they write without a lock and the file
    // keeps the order of the game numbers.
    std::vector<GameRecord> games(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&]() {
        for (std::size_t k; (k = next.fetch_add(1)) < count;)
            games[k] = RecordedGame(o->play, net ? &*net : nullptr, static_cast<std::int64_t>(k));
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so 4 threads means 3 started here.
    for (int i = 1; i < o->play.threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::string text;
    // Indexed by player code, like the winner of a result.
    int points[3] = {0, 0, 0};
    for (const GameRecord& g : games) {
        text += FormatGame(g);
        if (g.result) points[g.result->winner] += g.result->points;
    }
    // The text is complete before the file is touched, and ReplaceFile returns something only on
    // failure.
    if (const auto failed = ReplaceFile(o->file, text)) {
        err << "lodrin-engine: cannot write " << o->file << "\n";
        return 2;
    }
    out << "games " << games.size() << ", points computer " << points[Computer] << ", human "
        << points[Human] << "\n";
    return 0;
}

}  // namespace lodrin::engine
