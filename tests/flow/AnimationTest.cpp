// SPDX-License-Identifier: GPL-3.0-or-later
// The flow's animated moves over the real board display: frames and pauses,
// where the pointer aims, the lifted piece, hits and landing sounds,
// continuations, and the floating piece on desktops that will not move the
// pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/Colours.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "support/Rolls.h"
#include "support/TestRig.h"

namespace lodrin {

bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& os, ScreenPoint p) {
    return os << "(" << p.x << "," << p.y << ")";
}

namespace test {
namespace {

class AnimationTest : public ::testing::Test {
protected:
    TestRig rig;
    BoardDisplay display{rig.ctx, rig.look};
    // The flow over this display, for the animated moves it plays.
    Context playing{{rig.g, rig.platform, rig.settings, rig.main, rig.folder, rig.folder},
                    display,
                    rig.look,
                    rig.development,
                    rig.preferences};
    GameState& g = rig.g;
    BoardLook& look = rig.look;
    frmMain& m = rig.main;

    AnimationTest() {
        SetDefaultColours(g, look);
        look.EasingTable = Easing;
        g.SpeedPieces = 5;
        g.Turn = Computer;
        rig.platform.origin = {100, 100};
        rig.platform.twipsPerPixel = 15;
        rig.platform.cursor = {0, 0};
    }

    FakeCanvas& C(Control& area) { return rig.CanvasOf(area); }
    void ForgetDrawing() {
        for (auto& c : rig.canvases) c->calls.clear();
    }
    void Put(int point, int owner, int count) {
        g.Board.Pt(point).Owner = owner;
        g.Board.Pt(point).Count = static_cast<std::int16_t>(count);
    }

    ScreenPoint Px(double xTwips, double yTwips) const {
        return {100 + static_cast<int>(std::lround(xTwips / 15)),
                100 + static_cast<int>(std::lround(yTwips / 15))};
    }

    void Play(std::initializer_list<std::pair<int, int>> steps) {
        MoveList list;
        for (auto [from, to] : steps) {
            ++list.Count;
            list.Entry(list.Count) = {static_cast<std::int16_t>(from),
                                      static_cast<std::int16_t>(to)};
        }
        AnimateMove(playing, list, g.Turn);
    }

    // Pauses as (length, times in a row).
    std::vector<std::pair<int, int>> PauseRuns() const {
        std::vector<std::pair<int, int>> runs;
        for (int ms : rig.platform.pauses) {
            if (!runs.empty() && runs.back().first == ms)
                ++runs.back().second;
            else
                runs.emplace_back(ms, 1);
        }
        return runs;
    }

    // Notes where the pointer stands at each pause of `ms` milliseconds.
    void WatchCursorAt(int ms) {
        seen_.clear();
        rig.platform.onPause = [this, ms](int length) {
            if (length == ms) seen_.push_back(rig.platform.cursor);
        };
    }
    std::vector<ScreenPoint> seen_;

    // Index of the first log entry equal to `entry` at or after `from`.
    std::size_t LogIndex(const std::string& entry, std::size_t from = 0) const {
        const auto& log = rig.platform.log;
        auto it = std::find(log.begin() + static_cast<std::ptrdiff_t>(from), log.end(), entry);
        return static_cast<std::size_t>(it - log.begin());
    }
};

TEST_F(AnimationTest, AFreshStepFetchesThePieceAndCarriesIt) {
    Put(1, Computer, 2);
    Play({{1, 4}});
    // 3 x 5 + 3 = 18 frames of 5 x 6 ms for each glide, and the two waits.
    EXPECT_EQ(PauseRuns(),
              (std::vector<std::pair<int, int>>{{625, 1}, {30, 18}, {625, 1}, {30, 18}}));
    const auto& moves = rig.platform.cursorMoves;
    ASSERT_EQ(moves.size(), 36u);
    // The top piece of point 1 (column 6 of the lower right quadrant, second
    // in the stack), then the first place of point 4 (column 3), each at the
    // middle between the piece's two discs.
    EXPECT_EQ(moves[17], Px(3000 + 48 + 2138, 660 + 2218 + 1422 - 312 - 12));
    EXPECT_EQ(moves[35], Px(3000 + 48 + 968, 660 + 2218 + 1422 - 12));
    EXPECT_EQ(g.Board.Pt(1).Count, 1);
    EXPECT_EQ(g.Board.Pt(4).Count, 1);
    EXPECT_EQ(g.Board.Pt(4).Owner, Computer);
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"MoveSnd.wav"}));
}

TEST_F(AnimationTest, FramesKeepToTheScheduleFromTheGlidesStart) {
    // How long drawing frames 2, 3, ... of the first glide takes (ms), and
    // the pauses the glide then makes: each pause ends a whole number of
    // 30 ms frames after the glide began, so the glide ends 540 ms after
    // its start however long its frames took to draw, and a frame that ran
    // late is followed by the next at once.
    struct Case {
        std::vector<int> work;
        std::vector<int> pauses;
    };
    std::vector<int> steady(18, 23);
    steady[0] = 30;
    std::vector<int> late(18, 30);
    late[5] = 0;
    late[6] = 10;
    const Case cases[] = {
        {{}, std::vector<int>(18, 30)},
        {std::vector<int>(17, 7), steady},
        {{0, 0, 0, 0, 50}, late},
    };
    for (const Case& c : cases) {
        rig.platform.pauses.clear();
        rig.platform.cursor = {0, 0};
        Put(1, Computer, 2);
        Put(4, 0, 0);
        std::size_t frame = 0;
        std::int64_t start = -1, end = -1;
        rig.platform.onPause = [&](int ms) {
            if (start < 0) {
                if (ms == 625) start = rig.platform.clock;  // the wait before the glide
                return;
            }
            if (frame == 18) return;
            if (++frame == 18) end = rig.platform.clock;
            // The next frame is drawn after this pause.
            if (frame <= c.work.size()) rig.platform.clock += c.work[frame - 1];
        };
        Play({{1, 4}});
        ASSERT_GE(rig.platform.pauses.size(), 19u);
        const std::vector<int> first(rig.platform.pauses.begin() + 1,
                                     rig.platform.pauses.begin() + 19);
        EXPECT_EQ(first, c.pauses);
        EXPECT_EQ(end - start, 540);
    }
}

TEST_F(AnimationTest, TheGlideFollowsTheEasingTable) {
    Put(1, Computer, 1);
    rig.platform.cursor = {1000, 900};
    Play({{1, 4}});
    const ScreenPoint target = rig.platform.cursorMoves[17];
    for (int i = 1; i <= 18; ++i) {
        const double p = Easing[static_cast<std::size_t>((i * 100) / 18)];
        const ScreenPoint want{static_cast<int>(std::lround(1000 + (target.x - 1000) / 100.0 * p)),
                               static_cast<int>(std::lround(900 + p * (target.y - 900) / 100.0))};
        EXPECT_EQ(rig.platform.cursorMoves[static_cast<std::size_t>(i - 1)], want) << i;
    }
}

TEST_F(AnimationTest, FramesFollowTheSpeedAndNearTargetsTakeTen) {
    // speed, where the pointer starts, expected frames of the approach
    Put(1, Computer, 1);
    const ScreenPoint source = Px(3000 + 48 + 2138, 660 + 2218 + 1422 - 12);
    struct Case {
        int speed;
        ScreenPoint start;
        int frames;
    } cases[] = {
        {1, {0, 0}, 6},
        {10, {0, 0}, 33},
        {10, {source.x + 40, source.y}, 10},  // 600 twips away: near
        {10, {source.x + 44, source.y}, 33},  // 660 twips away
        {3, {source.x + 1, source.y}, 10},    // 12 frames capped
        {2, source, 9},                       // 9 frames need no cap
    };
    for (const Case& c : cases) {
        g.SpeedPieces = static_cast<std::int16_t>(c.speed);
        EXPECT_EQ(display.GlideFrames(c.start, source), c.frames) << c.speed;
    }
    g.SpeedPieces = 10;
    rig.platform.cursor = {0, 0};
    Play({{1, 2}});  // the carry goes one column: near
    EXPECT_EQ(PauseRuns(),
              (std::vector<std::pair<int, int>>{{1250, 1}, {60, 33}, {1250, 1}, {60, 10}}));
}

TEST_F(AnimationTest, AContinuationHasNoWaitsAndNoApproach) {
    Put(1, Computer, 1);
    Play({{1, 4}, {4, 9}});
    EXPECT_EQ(PauseRuns(),
              (std::vector<std::pair<int, int>>{{625, 1}, {30, 18}, {625, 1}, {30, 36}}));
    EXPECT_EQ(g.Board.Pt(9).Count, 1);
    EXPECT_EQ(g.Board.Pt(4).Count, 0);
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"MoveSnd.wav", "MoveSnd.wav"}));
    // Point 9 stands in column 4 of the lower left quadrant.
    EXPECT_EQ(rig.platform.cursorMoves.back(), Px(120 + 38 + 1358, 660 + 2218 + 1422 - 12));
}

TEST_F(AnimationTest, EveryStepOfAFullListIsPlayed) {
    // Eight entries, the most a list holds: one piece walks from 1 to 9.
    Put(1, Computer, 1);
    Play({{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}});
    EXPECT_EQ(g.Board.Pt(9), (PointSlot{1, Computer}));
    EXPECT_EQ(g.Board.Pt(1).Count, 0);
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>(8, "MoveSnd.wav"));
}

TEST_F(AnimationTest, AStepOffTheBoardIsSkippedAndTheRestPlayed) {
    Put(1, Computer, 1);
    Play({{1, 2}, {-3, 40}, {30, 31}, {2, 3}});
    EXPECT_EQ(g.Board.Pt(3), (PointSlot{1, Computer}));
    EXPECT_EQ(g.Board.Pt(2).Count, 0);
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>(2, "MoveSnd.wav"));
}

TEST_F(AnimationTest, ThePiecePointerShowsFromLiftToLanding) {
    Put(1, Computer, 2);
    ForgetDrawing();
    Play({{1, 4}});
    const std::size_t firstWait = LogIndex("Pause(625)");
    const std::size_t lift = LogIndex("SetWindowMouseIcon(3dcursor.ico)");
    const std::size_t secondWait = LogIndex("Pause(625)", firstWait + 1);
    const std::size_t landing = LogIndex("SetWindowMouseIcon()");
    const std::size_t sound = LogIndex("PlaySound(MoveSnd.wav)");
    EXPECT_LT(firstWait, lift);
    EXPECT_LT(lift, secondWait);
    EXPECT_LT(secondWait, landing);
    EXPECT_LT(landing, sound);
    EXPECT_LT(sound, rig.platform.log.size());
    // The lifted piece turned grey before the redraw put it on point 4.
    const auto circles = C(m.picLowerRightBoard).Of(DrawCall::Circle);
    ASSERT_GE(circles.size(), 4u);
    EXPECT_EQ(circles[3].colour, Grey);
    EXPECT_EQ(circles[3].y, 1422 - 312 - 24);

    SetPieceStyle(look, false);
    rig.platform.log.clear();
    Play({{1, 5}});
    EXPECT_LT(LogIndex("SetWindowMouseIcon(2dcursor.ico)"), rig.platform.log.size());
}

TEST_F(AnimationTest, AHitPlaysTheBarSoundInsteadOfTheLanding) {
    Put(1, Computer, 2);
    Put(4, Human, 1);
    ForgetDrawing();
    Play({{1, 4}});
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"BarSnd.wav"}));
    EXPECT_EQ(g.Board.Bar[Human].Count, 1);
    EXPECT_EQ(g.Board.Pt(4).Owner, Computer);
    EXPECT_EQ(g.Board.Pt(4).Count, 1);
    EXPECT_EQ(C(m.picLowerBar).Of(DrawCall::Circle).size(), 2u);  // the hit piece on its bar
    // The hit piece leaves, so the piece aims at the point's first place.
    EXPECT_EQ(rig.platform.cursorMoves.back(), Px(3000 + 48 + 968, 660 + 2218 + 1422 - 12));
}

TEST_F(AnimationTest, TargetsAimAtTheFreePlaceUpToFourPieces) {
    // pieces already on point 20 (upper right, column 2), place aimed at
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 0}, {7, 0}};
    for (auto [count, place] : cases) {
        Put(1, Computer, 1);
        Put(20, Computer, count);
        rig.platform.cursorMoves.clear();
        Play({{1, 20}});
        EXPECT_EQ(rig.platform.cursorMoves.back(),
                  Px(3000 + 48 + 578, 660 + 120 + 24 + 144 + 6 + place * 312 - 12))
            << count;
    }
}

TEST_F(AnimationTest, SourcesAimAtTheTopPieceUpToFive) {
    // pieces on point 13 (upper left, column 1), place aimed at
    const std::pair<int, int> cases[] = {{1, 0}, {5, 4}, {6, 0}};
    for (auto [count, place] : cases) {
        Put(13, Computer, count);
        rig.platform.cursor = {0, 0};
        WatchCursorAt(625);
        Play({{13, 16}});
        ASSERT_EQ(seen_.size(), 2u);
        EXPECT_EQ(seen_.at(1), Px(120 + 38 + 188, 660 + 120 + 174 + place * 312 - 12)) << count;
    }
}

TEST_F(AnimationTest, EnteringFromTheBarStartsAtTheMoversBar) {
    // player, pieces on its bar, expected place on the bar
    struct Case {
        int player;
        int count;
        int place;
    } cases[] = {
        {Computer, 1, 0}, {Computer, 4, 3}, {Computer, 5, 0}, {Human, 2, 1}, {Human, 5, 0}};
    for (const Case& c : cases) {
        g.Board = Position{};
        g.Turn = c.player;
        g.Board.Bar[static_cast<std::size_t>(c.player)].Count = static_cast<std::int16_t>(c.count);
        SetPhase(playing,
                 c.player == Human ? TurnPhase::SuggestionShown : TurnPhase::ComputersTurn);
        rig.platform.cursor = {0, 0};
        WatchCursorAt(625);
        Play({{0, c.player == Computer ? 3 : 22}});
        ASSERT_EQ(seen_.size(), 2u);
        const double y = c.player == Computer ? 780 + 170 + c.place * 312 - 12
                                              : 2940 + 1418 - c.place * 312 - 12;
        EXPECT_EQ(seen_.at(1), Px(2594 + 186, y)) << c.player << " " << c.count;
        EXPECT_EQ(g.Board.Bar[static_cast<std::size_t>(c.player)].Count, c.count - 1);
    }
}

TEST_F(AnimationTest, BearingOffAimsAtTheMoversBinInBothDirections) {
    Put(22, Computer, 2);
    Play({{22, 27}});
    EXPECT_EQ(rig.platform.cursorMoves.back(), Px(5624 + 100, 660 + 162 + 136));
    EXPECT_EQ(g.Board.Off[Computer].Count, 1);
    EXPECT_EQ(C(m.picUpperBin).Of(DrawCall::Outline).size(), 1u);
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"MoveSnd.wav"}));

    // The human's suggested bearing off, with the board mirrored: the bins
    // stand on the left.
    g.ComputerClockwise = 0;
    m.frmLowerBin.Move(120, 4000);
    m.frmUpperBin.Move(120, 660);
    g.Turn = Human;
    SetPhase(playing, TurnPhase::SuggestionShown);
    Put(3, Human, 1);
    Play({{3, -1}});
    EXPECT_EQ(rig.platform.cursorMoves.back(), Px(120 + 364, 4000 + 162 + 136));
    EXPECT_EQ(g.Board.Off[Human].Count, 1);
}

TEST_F(AnimationTest, APieceBorneOffExactlyLandsInTheBin) {
    // The human's suggested 3 -> 0 and the computer's 22 -> 25: each lands
    // on its bin beside the others there, and sounds by the bin's count.
    struct Case {
        int player;
        int from, to;
        Control* bin;
    } cases[] = {{Human, 3, 0, &m.picLowerBin}, {Computer, 22, 25, &m.picUpperBin}};
    for (const Case& c : cases) {
        g.Board = Position{};
        g.Turn = c.player;
        SetPhase(playing,
                 c.player == Human ? TurnPhase::SuggestionShown : TurnPhase::ComputersTurn);
        Put(c.from, c.player, 1);
        g.Board.Off[static_cast<std::size_t>(c.player)].Count = 4;
        ForgetDrawing();
        rig.platform.sounds.clear();
        Play({{c.from, c.to}});
        EXPECT_EQ(g.Board.Off[static_cast<std::size_t>(c.player)].Count, 5) << c.player;
        EXPECT_EQ(g.Board.Pt(c.from).Count, 0) << c.player;
        EXPECT_EQ(rig.platform.sounds.back(), "OffSnd.wav") << c.player;
        EXPECT_FALSE(C(*c.bin).calls.empty()) << c.player;
    }
}

TEST_F(AnimationTest, ASuggestedHitKeepsPlayingTheGivenList) {
    g.Turn = Human;
    SetPhase(playing, TurnPhase::SuggestionShown);
    Put(8, Human, 1);
    Put(6, Computer, 1);
    g.MoveList = MoveList{};
    MoveList suggestion;
    suggestion.Count = 2;
    suggestion.Entry(1) = {8, 6};
    suggestion.Entry(2) = {6, 3};
    AnimateMove(playing, suggestion, Human);
    EXPECT_EQ(g.Board.Bar[Computer].Count, 1);
    EXPECT_EQ(g.Board.Pt(3).Owner, Human);
    EXPECT_EQ(g.Board.Pt(3).Count, 1);
    EXPECT_EQ(g.Board.Pt(6).Count, 0);
    // The hit is heard (the rules' own and the glide's), the plain landing once.
    EXPECT_EQ(rig.platform.sounds,
              (std::vector<std::string>{"BarSnd.wav", "BarSnd.wav", "MoveSnd.wav"}));
}

TEST_F(AnimationTest, TheOpeningRollDrawsEachSidesDieInItsColours) {
    // Each frame of the opening roll draws the computer's die 1 and the
    // human's die 2 as each side's own dice would be drawn.
    g.ComputerColour = look.Colours[DarkPieceColour];
    g.HumanColour = look.Colours[LightPieceColour];
    SetPhase(playing, TurnPhase::OpeningRoll);
    rig.platform.randomValues = Roll(2, 5);
    RollDice(playing, Nobody);
    const auto rolled1 = C(m.picDice1).calls;
    const auto rolled2 = C(m.picDice2).calls;
    ForgetDrawing();
    display.DrawDie(1, 12, 2, Computer);
    display.DrawDie(2, 12, 5, Human);
    const auto own1 = C(m.picDice1).calls;
    const auto own2 = C(m.picDice2).calls;
    ASSERT_FALSE(own1.empty());
    ASSERT_GE(rolled1.size(), own1.size());
    ASSERT_GE(rolled2.size(), own2.size());
    const auto same = [](const DrawCall& x, const DrawCall& y) {
        return x.kind == y.kind && x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h &&
               x.colour == y.colour && x.colour2 == y.colour2;
    };
    EXPECT_TRUE(std::equal(own1.begin(), own1.end(),
                           rolled1.end() - static_cast<std::ptrdiff_t>(own1.size()), same));
    EXPECT_TRUE(std::equal(own2.begin(), own2.end(),
                           rolled2.end() - static_cast<std::ptrdiff_t>(own2.size()), same));
    EXPECT_EQ(g.LastComputerDice[1], 0);  // the opening roll is no computer's roll
}

TEST_F(AnimationTest, AFloatingPieceMakesTheJourneyWhenThePointerCannotMove) {
    rig.platform.cursorMovable = false;
    rig.platform.cursor = {5, 5};
    Put(1, Computer, 2);
    Play({{1, 4}, {4, 5}});
    // Shown from the lift to the landing of each step, never on the approach.
    std::vector<std::string> shown;
    for (const std::string& e : rig.platform.log)
        if (e.find("Floating") != std::string::npos || e.find("MouseIcon") != std::string::npos)
            shown.push_back(e);
    // The pointer keeps its shape: it is not where the piece is.
    EXPECT_EQ(shown, (std::vector<std::string>{"ShowFloatingPiece", "HideFloatingPiece",
                                               "ShowFloatingPiece", "HideFloatingPiece"}));
    EXPECT_LT(LogIndex("Pause(625)", LogIndex("ShowFloatingPiece")), LogIndex("HideFloatingPiece"));
    const auto& pieces = rig.platform.floatingPieces;
    // The lift and 18 frames, then the continuation's lift and 10 frames.
    ASSERT_EQ(pieces.size(), 1u + 18u + 1u + 10u);
    // It starts on the source's top piece although the real pointer stayed,
    // and ends on point 4's first place, in the computer's colours.
    EXPECT_NEAR(pieces[0].x, 3000 + 48 + 2138, 8);
    EXPECT_NEAR(pieces[0].y, 660 + 2218 + 1422 - 312, 8);
    EXPECT_NEAR(pieces[18].x, 3000 + 48 + 968, 8);
    EXPECT_NEAR(pieces[18].y, 660 + 2218 + 1422, 8);
    EXPECT_NEAR(pieces[19].x, pieces[18].x, 0);
    EXPECT_EQ(pieces[0].radius, 144);
    EXPECT_EQ(pieces[0].depth, 24);
    EXPECT_EQ(pieces[0].face, g.ComputerColour);
    EXPECT_EQ(pieces[0].shade, Shade(g.ComputerColour));
    EXPECT_EQ(pieces[0].outline, OutlineFor(g.ComputerColour));
    EXPECT_EQ(g.Board.Pt(5).Count, 1);
}

// A typed move's piece glides drawn over the window: the pointer and the
// board stay as they are.
TEST_F(AnimationTest, AGlidedPieceLeavesThePointerAndTheBoardAlone) {
    // A typed step of the human's: 8 to 5 with three pieces on 8.
    g.Turn = Human;
    Put(8, Human, 3);
    const Position before = g.Board;
    rig.platform.cursor = {5, 5};
    display.GlidePiece(8, 5, Human);
    for (const std::string& e : rig.platform.log) {
        EXPECT_EQ(e.find("SetCursorPos"), std::string::npos) << e;
        EXPECT_EQ(e.find("MouseIcon"), std::string::npos) << e;
    }
    EXPECT_EQ(rig.platform.cursor, (ScreenPoint{5, 5}));
    EXPECT_EQ(g.Board, before);  // the caller plays the step
    EXPECT_FALSE(rig.platform.floatingShown);
    const auto& pieces = rig.platform.floatingPieces;
    ASSERT_EQ(pieces.size(), 18u);  // 3 x 5 + 3 frames
    // From the top piece on 8 to the first place on 5, in the human's colours.
    EXPECT_NEAR(pieces.front().x, 120 + 38 + 188 + 4 * 390, 30);
    EXPECT_NEAR(pieces.front().y, 660 + 2218 + 798, 40);
    EXPECT_NEAR(pieces.back().x, 3000 + 48 + 578, 8);
    EXPECT_NEAR(pieces.back().y, 660 + 2218 + 1422, 8);
    EXPECT_EQ(pieces.back().face, g.HumanColour);
    EXPECT_EQ(std::count(rig.platform.pauses.begin(), rig.platform.pauses.end(), 30), 18);
}

}  // namespace
}  // namespace test
}  // namespace lodrin
