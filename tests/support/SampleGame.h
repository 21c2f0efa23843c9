// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sample suspended game both the store's and the flow's tests of the
// suspended-game file use: the game, and its file built by hand.

#include <vector>

#include "game/GameSetup.h"
#include "game/GameState.h"
#include "store/BinaryFile.h"
#include "support/FileHelpers.h"

namespace lodrin::test {

// A game in progress: the computer owns the cube at 4, has 3 pieces on
// point 1, 10 on point 19, one on the bar and one off; the human has 3 on
// point 6, 10 on point 8 and two off.
inline void SetUpSampleGame(GameState& g) {
    SetUpNewGame(g);
    for (int i = 1; i <= 24; ++i) g.Board.Pt(i) = {};
    g.Board.Pt(1) = {3, Computer};
    g.Board.Pt(19) = {10, Computer};
    g.Board.Bar[Computer].Count = 1;
    g.Board.Off[Computer].Count = 1;
    g.Board.Pt(6) = {3, Human};
    g.Board.Pt(8) = {10, Human};
    g.Board.Off[Human].Count = 2;
    g.Board.Pt(12).Owner = Computer;  // emptied during the game, owner left behind
    g.CubeValue = 4;
    g.CubeOwner = Computer;
    g.DoublingEnabled = true;
}

// The same game as the file holds it, built by hand from the format.
inline Bytes SampleGameFile() {
    std::vector<int> points(24, 0);
    points[0] = 103;  // point 1: 3 of the computer's
    points[5] = 3;    // point 6: 3 of the human's
    points[7] = 10;
    points[18] = 110;
    Bytes b = Int16s({1, 104, 2, 1, 2, 1, 0});
    for (int v : points) {
        const Bytes p = Int16s({v});
        b.insert(b.end(), p.begin(), p.end());
    }
    return b;
}

// Both sides on the bar, each against the other's closed home board: the
// computer holds 19 to 24 with two each and has 3 on the bar; the human
// holds 1 to 6 with two each and has 3 on the bar. Neither can ever move.
Bytes BlockedBarsFile() {
    Bytes b = Int16s({0, 1, 2, 0, 0, 3, 3});
    for (int i = 1; i <= 24; ++i) {
        const Bytes p = Int16s({i <= 6 ? 2 : i >= 19 ? 102 : 0});
        b.insert(b.end(), p.begin(), p.end());
    }
    return b;
}

}  // namespace lodrin::test
