// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation of candidate moves and its predicates, on positions whose
// scores are worked out by hand. Each case is checked on the engine and on
// the plain transcription.

#include <gtest/gtest.h>

#include "Reference.h"
#include "ai/Evaluation.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

using test::MakeBoard;

struct EvalCase {
    const char* name;
    Position before;
    Position after;
    int score;
};

void ExpectScores(const std::vector<EvalCase>& cases) {
    for (const EvalCase& c : cases) {
        EXPECT_EQ(EvalMyMove(c.before, c.after), c.score) << c.name;
        EXPECT_EQ(reference::EvalMyMove(c.before, c.after), c.score) << c.name;
    }
}

// Computer 1:2 and its home points 19 to 23; a lone human piece on 4 and
// nothing else of the human's on the board.
Position HitBefore() {
    return MakeBoard({{1, 2, Computer},
                      {19, 3, Computer},
                      {20, 3, Computer},
                      {21, 3, Computer},
                      {22, 2, Computer},
                      {23, 2, Computer},
                      {4, 1, Human}});
}

TEST(EvalMyMove, HandWorkedScores) {
    const Position start = StartingPosition();

    // 1 -> 4 hits and stays: hit 21 / 3 + 2 = 9, leaving point 1 +1, five
    // home points +2; the lone pieces on 1 and 4 cannot be shot.
    Position hitStays = HitBefore();
    hitStays.Pt(1).Count = 1;
    hitStays.Pt(4) = {1, Computer};
    hitStays.Bar[Human].Count = 1;

    // The same piece moves on to 9: no hit bonus (point 4 is empty again),
    // but one piece escaped (+1 + 4), point 1 +1, home points +2.
    Position hitMovesOn = hitStays;
    hitMovesOn.Pt(4) = {0, 0};
    hitMovesOn.Pt(9) = {1, Computer};

    // Hit on 22 and borne off from there: the point keeps its Owner, so the
    // hit still pays (3 / 3 + 2 = 3); one piece off +3, four home points +1.
    const Position bearBefore = MakeBoard({{19, 3, Computer},
                                           {20, 4, Computer},
                                           {21, 4, Computer},
                                           {23, 4, Computer},
                                           {22, 1, Human},
                                           {1, 2, Human}});
    Position hitAndOff = bearBefore;
    hitAndOff.Pt(19).Count = 2;
    hitAndOff.Pt(22) = {0, Computer};
    hitAndOff.Bar[Human].Count = 1;
    hitAndOff.Off[Computer].Count = 1;

    // A race: two pieces borne off from point 24 (+6), the last points
    // occupied in the home board (+1 for point 24).
    const Position raceBefore = MakeBoard({{24, 3, Computer}, {1, 3, Human}});
    Position twoOff = raceBefore;
    twoOff.Pt(24).Count = 1;
    twoOff.Off[Computer].Count = 14;

    // Entering on 3 while a piece leaves 5 for 10: as many pieces on 1 to
    // 6 as before, so no escape bonus; the human's two pieces on 24 cannot
    // reach the lone pieces on 3 and 10, five home points +2.
    const Position enterBefore = MakeBoard({{5, 1, Computer},
                                            {19, 3, Computer},
                                            {20, 3, Computer},
                                            {21, 3, Computer},
                                            {22, 2, Computer},
                                            {23, 2, Computer},
                                            {24, 2, Human}},
                                           1);
    Position entered = enterBefore;
    entered.Bar[Computer].Count = 0;
    entered.Pt(3) = {1, Computer};
    entered.Pt(5) = {0, 0};
    entered.Pt(10) = {1, Computer};

    ExpectScores({
        {"starting position", start, start, -2},
        {"hit on 4, hitter stays", HitBefore(), hitStays, 12},
        {"hit on 4, hitter moves on", HitBefore(), hitMovesOn, 8},
        {"hit and borne off", bearBefore, hitAndOff, 7},
        {"two borne off in a race", raceBefore, twoOff, 7},
        {"entering while leaving point 5", enterBefore, entered, 2},
    });
}

TEST(EvalMyMove, RaceStandingTruncatesTowardsZero) {
    // Contact before (the human on 7 is above the computer's piece on 5);
    // race after, with the computer's piece on 10 and one human piece on p:
    // t = (p - 6 when p >= 7) - 9.
    const Position before = MakeBoard({{5, 1, Computer}, {24, 14, Computer}, {7, 1, Human}});
    auto after = [](int p) {
        return MakeBoard({{10, 1, Computer}, {24, 14, Computer}, {p, 1, Human}});
    };
    const int base = EvalMyMove(before, after(9));       // t = -6, q = -1: nothing
    EXPECT_EQ(EvalMyMove(before, after(8)) - base, 0);   // t = -7, q = -1
    EXPECT_EQ(EvalMyMove(before, after(3)) - base, -2);  // t = -9, q = -2

    // All computer pieces home: t = p - 6.
    auto home = [](int p) { return MakeBoard({{24, 15, Computer}, {p, 1, Human}}); };
    const int none = EvalMyMove(before, home(6));       // t = 0
    EXPECT_EQ(EvalMyMove(before, home(11)) - none, 0);  // t = 5, q = 1
    EXPECT_EQ(EvalMyMove(before, home(14)) - none, 2);  // t = 8, q = 2
}

TEST(EvalMyMove, ClosedBoardAgainstABarPieceForgivesLonePieces) {
    // The human has a piece on the bar in Board and the candidate closes the
    // home board: the lone piece on 12 in front of the human's 13 costs
    // nothing. Without the bar piece it costs.
    const Position closed = MakeBoard({{19, 2, Computer},
                                       {20, 2, Computer},
                                       {21, 2, Computer},
                                       {22, 2, Computer},
                                       {23, 2, Computer},
                                       {24, 2, Computer},
                                       {12, 1, Computer},
                                       {13, 2, Human}},
                                      0, 1);
    Position open = closed;
    open.Bar[Human].Count = 0;
    open.Pt(13).Count = 3;
    // Six home points (+3), no lone home piece.
    EXPECT_EQ(EvalMyMove(closed, closed), 3);
    EXPECT_LT(EvalMyMove(open, open), 3);
    EXPECT_EQ(EvalMyMove(open, open), reference::EvalMyMove(open, open));
}

TEST(BlotRisk, WorkedValues) {
    // Point 10 with one human piece on 13: 6 + 5 direct shots and 2
    // combined (1-2, 2-1): 13 shots, 10 x 13 / 36 + 0.5 = 4.11 -> 4.
    const Position ten =
        MakeBoard({{1, 2, Computer}, {10, 1, Computer}, {24, 12, Computer}, {13, 1, Human}});
    EXPECT_EQ(BlotRisk(ten, ten, 10), 4);
    EXPECT_EQ(reference::BlotRisk(ten, ten, 10), 4);
    // The evaluation takes 4 + 1 for it: with the human piece out of reach
    // on 23 the score is 5 higher.
    const Position outOfReach =
        MakeBoard({{1, 2, Computer}, {10, 1, Computer}, {24, 12, Computer}, {23, 1, Human}});
    EXPECT_EQ(EvalMyMove(ten, ten) - EvalMyMove(ten, outOfReach), -5);

    // Point 5 with 18 shots (human pieces 1, 7 and 12 points ahead):
    // 5 x 18 / 36 + 0.5 = 3, halved in the human's home board to 1.
    const Position five = MakeBoard(
        {{5, 1, Computer}, {24, 14, Computer}, {6, 1, Human}, {12, 1, Human}, {17, 1, Human}});
    EXPECT_EQ(BlotRisk(five, five, 5), 1);
    EXPECT_EQ(reference::BlotRisk(five, five, 5), 1);

    // Point 19 with the human only on the bar: the pair 6-6 counts twice
    // (12 for the 6) and 5 combined entries: 17 shots, 19 x 17 / 36 + 0.5
    // = 9.47 -> 9.
    const Position entry = MakeBoard({{19, 1, Computer}, {1, 14, Computer}}, 0, 15);
    EXPECT_EQ(BlotRisk(entry, entry, 19), 9);
    EXPECT_EQ(reference::BlotRisk(entry, entry, 19), 9);
}

TEST(BlotRisk, CombinedShotsPassPointsByTheBoardNotTheCandidate) {
    // The human on 13 shoots at 10 with 1-2 through 11 or 12. Board has
    // computer points on 11 and 12: no combined shot (11 shots: 10 x 11 /
    // 36 + 0.5 = 3.56 -> 3), even though the candidate has broken them.
    const Position board = MakeBoard({{10, 1, Computer},
                                      {11, 2, Computer},
                                      {12, 2, Computer},
                                      {24, 10, Computer},
                                      {13, 1, Human}});
    const Position candidate = MakeBoard({{10, 1, Computer}, {24, 14, Computer}, {13, 1, Human}});
    EXPECT_EQ(BlotRisk(board, candidate, 10), 3);
    EXPECT_EQ(BlotRisk(candidate, candidate, 10), 4);
    EXPECT_FALSE(OpenForOpp(board, 11));
    EXPECT_TRUE(OpenForOpp(candidate, 11));
}

TEST(IsRace, Cases) {
    struct Case {
        const char* name;
        Position p;
        bool race;
    };
    const Case cases[] = {
        {"starting position", StartingPosition(), false},
        {"passed", MakeBoard({{10, 15, Computer}, {9, 15, Human}}), true},
        {"human above the rearmost", MakeBoard({{10, 15, Computer}, {11, 15, Human}}), false},
        {"a computer piece on the bar", MakeBoard({{10, 14, Computer}, {9, 15, Human}}, 1), false},
        {"a human piece on the bar", MakeBoard({{10, 15, Computer}, {9, 14, Human}}, 0, 1), false},
        {"computer all off", MakeBoard({{24, 15, Human}}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRace(c.p), c.race) << c.name;
        EXPECT_EQ(reference::IsRace(c.p), c.race) << c.name;
    }
}

TEST(EvalOppMove, MirrorsTheComputersEvaluationWithItsOwnHitBonus) {
    const Position start = StartingPosition();
    EXPECT_EQ(EvalOppMove(start, start), -2);

    // The human hits the computer's last piece on the board, on 21, from 24
    // and moves on to 16: the hit pays 21 / 3 + 1 = 8 although the hitter
    // did not stay; one piece escaped from 19 to 24 (+1 + 4), point 24 left
    // (+1), five home points (+2); the computer's bar piece cannot reach the
    // lone pieces on 16 and 24.
    const Position before = MakeBoard({{21, 1, Computer},
                                       {24, 2, Human},
                                       {6, 3, Human},
                                       {5, 3, Human},
                                       {4, 3, Human},
                                       {3, 2, Human},
                                       {2, 2, Human}});
    Position after = before;
    after.Pt(21) = {0, 0};
    after.Pt(24).Count = 1;
    after.Pt(16) = {1, Human};
    after.Bar[Computer].Count = 1;
    EXPECT_EQ(EvalOppMove(before, after), 16);
    EXPECT_EQ(reference::EvalOppMove(before, after), 16);
}

}  // namespace
}  // namespace lodrin
