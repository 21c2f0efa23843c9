// The glide of moves: frames and pauses, where the pointer aims, the lifted
// piece, hits and landing sounds, continuations, and the floating piece on
// desktops that will not move the pointer.

#include <algorithm>
#include <cmath>

#include "DisplayFixture.h"
#include "flow/Phase.h"
#include "game/GameSetup.h"

namespace lodrin {

bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& os, ScreenPoint p) {
    return os << "(" << p.x << "," << p.y << ")";
}

namespace test {
namespace {

class AnimationTest : public DisplayTest {
protected:
    AnimationTest() {
        look.EasingTable = Easing;
        g.SpeedPieces = 5;
        g.Turn = Computer;
        rig.platform.origin = {100, 100};
        rig.platform.twipsPerPixel = 15;
        rig.platform.cursor = {0, 0};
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
        AnimateMove(playing, list);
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
    AnimateMove(playing, suggestion);
    EXPECT_EQ(g.Board.Bar[Computer].Count, 1);
    EXPECT_EQ(g.Board.Pt(3).Owner, Human);
    EXPECT_EQ(g.Board.Pt(3).Count, 1);
    EXPECT_EQ(g.Board.Pt(6).Count, 0);
    // The hit is heard (the rules' own and the glide's), the plain landing once.
    EXPECT_EQ(rig.platform.sounds,
              (std::vector<std::string>{"BarSnd.wav", "BarSnd.wav", "MoveSnd.wav"}));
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

TEST_F(AnimationTest, ParkCursorRestsOnTheRollDiceButton) {
    for (bool enabled : {true, false}) {
        m.cmdRollDice.SetEnabled(enabled);
        display.ParkCursor();
        EXPECT_EQ(rig.platform.cursor, Px(5760 + 486, 2036 + 150));
    }
    m.cmdRollDice.Move(256, 2036);
    display.ParkCursor();
    EXPECT_EQ(rig.platform.cursor, Px(256 + 486, 2036 + 150));
}

}  // namespace
}  // namespace test
}  // namespace lodrin
