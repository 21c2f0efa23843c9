// SPDX-License-Identifier: GPL-3.0-or-later
// The move suggestion as the human sees it: the sequence of status texts,
// pauses and redraws, the commands locked meanwhile, and the board put back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/PositionId.h"
#include "display/Display.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/Suggest.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

// A display that records what the game state looked like while the flow
// played the suggestion through it.
class PlayingDisplay : public test::RecordingDisplay {
public:
    explicit PlayingDisplay(Context*& ctx) : ctx_(ctx) {}
    void BeginGlides(int mover) override {
        RecordingDisplay::BeginGlides(mover);
        shown = MoveList{};
        suggestShowing = SuggestShowing(*ctx_);
        suggestEnabled = ctx_->main.mnuSuggest.Enabled();
    }
    void CarryPiece(int from, int to, bool) override { AppendStep(shown, from, to); }
    void SetPieceDown() override { boardShown = ctx_->g.Board; }
    MoveList shown;
    Position boardShown;
    bool suggestShowing = false;
    bool suggestEnabled = true;

private:
    Context*& ctx_;
};

TEST(SuggestMove, ShowsTheMoveAndPutsTheBoardBack) {
    test::TestRig rig;
    Context* ctx = &rig.ctx;
    PlayingDisplay display(ctx);
    Context withDisplay{{rig.g, rig.platform, rig.settings, rig.main, rig.folder, rig.folder},
                        display,
                        rig.look,
                        rig.development,
                        rig.preferences};
    ctx = &withDisplay;
    SetPhase(withDisplay, TurnPhase::Moving);

    // 3-1 with a lone computer piece on 5: the suggestion makes the point
    // with 8/5 6/5 and hits; afterwards the piece is back on 5.
    rig.g.Board = test::MakeBoard({{5, 1, Computer},
                                   {1, 2, Computer},
                                   {12, 12, Computer},
                                   {8, 3, Human},
                                   {6, 5, Human},
                                   {13, 5, Human},
                                   {24, 2, Human}});
    rig.g.Dice(1) = 1;
    rig.g.Dice(2) = 3;
    FillDiceToPlay(rig.g);
    rig.g.Turn = Human;
    const Position before = rig.g.Board;

    std::vector<std::string> status;
    rig.main.SetListener([&](const Control* c) {
        if (c == &rig.main.txtStatus) status.push_back(c->Text());
    });
    SuggestMove(withDisplay);

    EXPECT_EQ(status, (std::vector<std::string>{" Showing suggested move...", " Restoring board...",
                                                " Move piece(s)"}));
    EXPECT_EQ(rig.platform.pauses, (std::vector<int>{1000, 1000, 250}));
    ASSERT_FALSE(display.log.empty());
    EXPECT_EQ(display.log.front(), "AnimateMove");
    EXPECT_EQ(display.log.back(), "RedrawBoard");
    EXPECT_EQ(display.shown, rig.g.SuggestList);
    EXPECT_EQ(rig.g.SuggestList.Count, 2);
    EXPECT_TRUE(display.suggestShowing);
    EXPECT_FALSE(display.suggestEnabled);
    EXPECT_EQ(display.boardShown.Bar[Computer].Count, 1);
    EXPECT_EQ(display.boardShown.Pt(5), (PointSlot{2, Human}));
    // The hit is heard (the rules' own and the glide's), the plain landing once.
    EXPECT_EQ(rig.platform.sounds,
              (std::vector<std::string>{"BarSnd.wav", "BarSnd.wav", "MoveSnd.wav"}));

    EXPECT_EQ(rig.g.Board, before);
    EXPECT_EQ(rig.g.MoveList.Count, 0);
    EXPECT_EQ(Phase(withDisplay), TurnPhase::Moving);
    EXPECT_TRUE(rig.main.mnuSuggest.Enabled());
    EXPECT_TRUE(rig.main.mnuConcede.Enabled());
    EXPECT_TRUE(rig.main.ButtonByKey("suggest")->Enabled());
    EXPECT_TRUE(rig.main.ButtonByKey("concede")->Enabled());
}

TEST(SuggestMove, TheSuggestedMoveIsOneTheHumanMayMake) {
    // 3-1 where only one die can be played, the 3 (17/14) or the 1 (17/16):
    // the human may not play the 1 alone, so the 3 is suggested, and
    // playing it is accepted.
    test::TestRig rig;
    std::string error;
    const auto board = engine::PositionFromId("AGaMSgoAIAAAAA", Human, error);
    ASSERT_TRUE(board) << error;
    rig.g.Board = *board;
    rig.g.Turn = Human;
    rig.g.Dice(1) = 1;
    rig.g.Dice(2) = 3;
    FillDiceToPlay(rig.g);
    ComputeLargerDiePlayable(rig.g);
    ASSERT_TRUE(rig.g.LargerDiePlayable);
    SuggestMove(rig.ctx);
    ASSERT_EQ(rig.g.SuggestList.Count, 1);
    const MoveEntry step = rig.g.SuggestList.Entry(1);
    EXPECT_EQ(step.From, 17);
    EXPECT_EQ(step.To, 14);

    // The human plays it as the move input does.
    rig.platform.messages.clear();
    SetPhase(rig.ctx, TurnPhase::Moving);
    rig.ctx.input.FromPoint = step.From;
    rig.ctx.input.ToPoint = step.To;
    ASSERT_EQ(ApplySingleStep(rig.ctx, step.To, step.From - step.To), StepVerdict::Allowed);
    CheckAfterStep(rig.ctx);
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(rig.main.cmdCommit.Enabled());
}

TEST(SuggestMove, DoublesThinkFirstAndEmptySuggestionShowsNothing) {
    test::TestRig rig;
    SetUpNewGame(rig.g);
    rig.g.Dice(1) = rig.g.Dice(2) = 2;
    FillDiceToPlay(rig.g);
    std::vector<std::string> status;
    rig.main.SetListener([&](const Control* c) {
        if (c == &rig.main.txtStatus) status.push_back(c->Text());
    });
    SuggestMove(rig.ctx);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.front(), " Thinking...");
    EXPECT_EQ(rig.g.SuggestList.Count, 4);

    // The human on the bar against a closed board: nothing to suggest.
    test::TestRig none;
    none.g.Board = test::MakeBoard({{19, 2, Computer},
                                    {20, 2, Computer},
                                    {21, 2, Computer},
                                    {22, 2, Computer},
                                    {23, 2, Computer},
                                    {24, 5, Computer},
                                    {6, 14, Human}},
                                   0, 1);
    none.g.Dice(1) = 3;
    none.g.Dice(2) = 5;
    FillDiceToPlay(none.g);
    const Position before = none.g.Board;
    SuggestMove(none.ctx);
    EXPECT_EQ(none.g.SuggestList.Count, 0);
    EXPECT_EQ(none.g.Board, before);
    EXPECT_EQ(none.main.txtStatus.Text(), " Move piece(s)");
}

}  // namespace
}  // namespace lodrin
