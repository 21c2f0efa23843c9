// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole games of standard backgammon played at random from a seed, as the
// record holds them: for the record's and the match file's round trips.

#include <cstdint>
#include <ostream>
#include <random>

#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/StandardPlays.h"
#include "store/GameRecord.h"

namespace lodrin {
// A record prints as the file holds it.
inline void PrintTo(const GameRecord& g, std::ostream* os) {
    *os << "\n" << FormatGame(g) << (g.damaged ? "(damaged)\n" : "");
}
}  // namespace lodrin

namespace lodrin::test {

struct RandomGameOptions {
    bool cube = true;       // the side on roll sometimes doubles
    // Has no effect when cube is false, as a drop only ever answers a double.
    bool allowDrop = true;  // and the other sometimes drops
};

// The same seed and options give the same game. Every choice takes the next number from one
// generator, so an added, removed or reordered draw changes the games that seeds chosen elsewhere
// stand for.
inline GameRecord RandomGame(std::uint32_t seed, RandomGameOptions options = {}) {
    std::mt19937 rng(seed);
    auto die = [&] { return static_cast<int>(rng() % 6) + 1; };
    GameRecord game;
    // The minutes run from 10 to 59, so they always have two digits: seed 73 gives 16:33:00.
    game.started = "2026-12-20 16:" + std::to_string(10 + seed % 50) + ":00";
    game.player = "Ann Lee";
    game.clockwise = seed % 2 == 0;
    Position board = StartingPosition();

    // The computer's die, then the human's. Only the second is thrown again on a tie, so the
    // opening dice always differ and the higher one starts.
    int c = die();
    int h = die();
    while (c == h) h = die();
    RecordEvent opening;
    opening.kind = RecordEventKind::Opening;
    opening.die1 = c;
    opening.die2 = h;
    game.events.push_back(opening);
    int player = c > h ? Computer : Human;
    int d1 = c;
    int d2 = h;
    int cube = 1;
    int owner = Nobody;
    bool first = true;
    for (int turn = 0; turn < 400; ++turn) {
        const int other = player == Computer ? Human : Computer;
        // The first turn plays the opening dice and cannot double.
        if (!first) {
            // The side on roll may double while the cube is in the middle or its own. The draw
            // comes last, so no number is used up when doubling is not open.
            if (options.cube && cube < 64 && owner != other && rng() % 9 == 0) {
                RecordEvent d;
                d.kind = RecordEventKind::Double;
                d.player = player;
                game.events.push_back(d);
                if (options.allowDrop && rng() % 4 == 0) {
                    RecordEvent r;
                    r.kind = RecordEventKind::Drop;
                    r.player = other;
                    game.events.push_back(r);
                    // A drop loses the cube's value before the double: refusing a raise from 2 to
                    // 4 costs 2 points.
                    game.result = RecordResult{player, ResultKind::Single, cube};
                    return game;
                }
                cube *= 2;
                owner = other;
                RecordEvent t;
                t.kind = RecordEventKind::Take;
                t.player = other;
                t.cubeValue = cube;
                t.cubeOwner = other;
                game.events.push_back(t);
            }
            d1 = die();
            d2 = die();
        }
        first = false;
        const auto plays = StandardPlays(board, player, d1, d2);
        // Relies on at least one entry in the list; an empty play is recorded as a turn without a
        // move.
        const auto& play = plays[rng() % plays.size()];
        RecordEvent m;
        m.player = player;
        m.die1 = d1;
        m.die2 = d2;
        if (play.empty()) {
            m.kind = RecordEventKind::CannotMove;
        } else {
            m.kind = RecordEventKind::Move;
            m.steps = play;
            // Runs before PlaySteps, while the board still stands as the play found it.
            NormaliseSteps(board, player, m.steps);
            PlaySteps(board, player, m.steps);
        }
        game.events.push_back(m);
        if (board.Off[player].Count == 15) {
            const GameResult r = ScoreGame(board, player, false, cube);
            game.result = RecordResult{player, r.kind, r.points};
            return game;
        }
        player = other;
    }
    // After 400 turns without a winner the record is returned with no result.
    return game;
}

// What a game has in it, for choosing seeds that show each thing.
struct GameTraits {
    bool take = false, hit = false, entry = false, bearOff = false, gammon = false;
    bool computerStarts = false;
};

inline GameTraits TraitsOf(const GameRecord& g) {
    GameTraits t;
    for (const RecordEvent& e : g.events) {
        if (e.kind == RecordEventKind::Take) t.take = true;
        for (const PlayedStep& s : e.steps) {
            t.hit = t.hit || s.hit;
            t.entry = t.entry || s.from == 25;
            t.bearOff = t.bearOff || s.to == 0;
        }
    }
    // True for any result above a single game; false for an unfinished one.
    t.gammon = g.result && g.result->kind != ResultKind::Single;
    // Event 0 is the opening throw and event 1 the starter's own turn, since no double can come
    // between them.
    t.computerStarts = g.events.size() > 1 && g.events[1].player == Computer;
    return t;
}

}  // namespace lodrin::test
