// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameResult.h"

namespace lodrin {

// Judges the final board of a game and words the outcome. ScoreGame starts from a single game at
// the cube and returns it early unless the loser has nothing off and the win was complete or
// conceded; only then does it look for a backgammon. The kind it returns is what ResultLine takes.
GameResult ScoreGame(const Position& board, int winner, bool conceded, int cubeValue) {
    const int loser = winner == Computer ? Human : Computer;
    GameResult r{ResultKind::Single, cubeValue};
    if (board.Off[winner].Count != 15 && !conceded) return r;
    if (board.Off[loser].Count != 0) return r;

    bool backgammon = board.Bar[loser].Count > 0;
    if (!backgammon) {
        // The loser's farthest piece from its own home.
        if (loser == Human) {
            for (int i = 24; i >= 1; --i) {
                const PointSlot& s = board.Pt(i);
                if (s.Owner == Human && s.Count > 0) {
                    // The human moves down from 24, so the computer's home is 19 to 24. With the
                    // cube at 2, a rearmost human piece on 20 gives 6 points, on 18 only 4.
                    backgammon = i >= 19;
                    break;
                }
            }
        } else {
            for (int i = 1; i <= 24; ++i) {
                const PointSlot& s = board.Pt(i);
                if (s.Owner == Computer && s.Count > 0) {
                    backgammon = i <= 6;
                    break;
                }
            }
        }
    }
    r.kind = backgammon ? ResultKind::Backgammon : ResultKind::Gammon;
    r.points = cubeValue * (backgammon ? 3 : 2);
    return r;
}

const char* ResultLine(int winner, ResultKind kind) {
    const bool human = winner == Human;
    switch (kind) {
        case ResultKind::Backgammon:
            return human ? "You backgammoned me." : "I backgammoned you!";
        case ResultKind::Gammon:
            return human ? "You gammoned me." : "I gammoned you!";
        case ResultKind::Single:
            break;
    }
    return human ? "You won." : "I won.";
}

}  // namespace lodrin
