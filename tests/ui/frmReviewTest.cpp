// SPDX-License-Identifier: GPL-3.0-or-later
// The review window's model: the keys and buttons that step through the
// decisions and jump between the human's marked ones, the chart's click,
// and the single position without a game.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ui/frmReview.h"

namespace lodrin {
namespace {

// Decisions 0 to 7: the human's marked at 2 and 5, the computer's at 3.
std::vector<ReviewEntry> Entries() {
    // A nonzero last field marks a decision, whatever its size. Index 3 is marked but not human,
    // so the jumps have something to skip. Each row and heading carries its index, which lets a
    // test tell which decision is on display.
    std::vector<ReviewEntry> e;
    const std::tuple<bool, int> kinds[] = {{true, 0}, {false, 0}, {true, 1},  {false, 3},
                                           {true, 0}, {true, 3},  {false, 0}, {true, 0}};
    int i = 0;
    for (auto [human, mark] : kinds) {
        e.push_back({"row " + std::to_string(i), "heading " + std::to_string(i), human, mark});
        ++i;
    }
    return e;
}

// The hook is set in the constructor, before any Form_Load, so the drawing done by the load is
// recorded too. It captures this, so a Shown must stay where it was built: a copy's hook would
// still write to the first object's list.
struct Shown {
    frmReview form;
    std::vector<int> shown;  // each decision drawn, in order
    Shown() {
        form.OnShow = [this](int i) { shown.push_back(i); };
    }
};

TEST(ReviewWindow, KeysStepJumpToMarksAndToTheEnds) {
    // from, key, to, a note said
    using K = ReviewKey;
    // Steps stop at both ends and jumps do not wrap round. Only a jump that finds no further human
    // mark leaves a note; a step blocked at 0 or 7 is silent.
    const std::tuple<int, K, int, bool> cases[] = {
        {0, K::Right, 1, false},
        {1, K::Left, 0, false},
        {0, K::Left, 0, false},
        {7, K::Right, 7, false},
        {3, K::Home, 0, false},
        {3, K::End, 7, false},
        {0, K::NextMarked, 2, false},
        {2, K::NextMarked, 5, false},
        // The computer's marked decision 3 is passed over.
        {3, K::PreviousMarked, 2, false},
        {6, K::PreviousMarked, 5, false},
        {5, K::NextMarked, 5, true},
        {2, K::PreviousMarked, 2, true},
    };
    for (auto [from, key, to, note] : cases) {
        // A fresh form for each case keeps the count of drawings and any note from carrying over.
        Shown s;
        s.form.Form_Load("you", "computer", "legend", "chart", Entries(), from);
        ASSERT_EQ(s.form.Selected(), from);
        const bool moved = s.form.KeyDown(key);
        EXPECT_EQ(s.form.Selected(), to) << from << " key " << static_cast<int>(key);
        // KeyDown returns whether the selection changed, not whether the key is known.
        EXPECT_EQ(moved, to != from);
        EXPECT_EQ(s.form.lstDecisions.Value(), to);
        EXPECT_EQ(s.form.lblDecision.Text(), "heading " + std::to_string(to));
        EXPECT_EQ(!s.form.lblNote.Text().empty(), note) << s.form.lblNote.Text();
        // Drawn at the load and once more for a move, never for a key that
        // did nothing.
        EXPECT_EQ(s.shown.back(), to);
        EXPECT_EQ(s.shown.size(), moved ? 2u : 1u);
    }
}

TEST(ReviewWindow, ButtonsAreOfferedWhereTheirKeysWouldMove) {
    Shown s;
    s.form.Form_Load("you", "computer", "legend", "chart", Entries(), 0);
    // The order is previous, next, previous marked, next marked.
    auto offered = [&] {
        return std::vector<bool>{s.form.cmdPrevious.Enabled(), s.form.cmdNext.Enabled(),
                                 s.form.cmdPreviousMarked.Enabled(),
                                 s.form.cmdNextMarked.Enabled()};
    };
    EXPECT_EQ(offered(), (std::vector<bool>{false, true, false, true}));
    s.form.cmdNextMarked_Click();
    EXPECT_EQ(s.form.Selected(), 2);
    // Decision 2 is itself the first human mark, so there is none before it to go back to, though
    // a plain step back is possible.
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, false, true}));
    s.form.cmdNextMarked_Click();
    // From 5, the last human mark, only the marked jump forward is off; 6 and 7 can still be
    // reached by stepping.
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, true, false}));
    s.form.cmdNext_Click();
    s.form.cmdNext_Click();
    EXPECT_EQ(s.form.Selected(), 7);
    EXPECT_EQ(offered(), (std::vector<bool>{true, false, true, false}));
    s.form.cmdPrevious_Click();
    EXPECT_EQ(s.form.Selected(), 6);
    s.form.cmdPreviousMarked_Click();
    EXPECT_EQ(s.form.Selected(), 5);
}

TEST(ReviewWindow, TheChartsClickChoosesTheDecisionUnderIt) {
    Shown s;
    // Stands in for the chart's own hit test with 100 units to a decision: x 450 gives 4, and x
    // 2000 gives 20, past the last index, 7.
    s.form.ChartEntryAt = [](double x, double) { return static_cast<int>(x / 100); };
    s.form.Form_Load("you", "computer", "legend", "chart", Entries(), 0);
    s.form.picChart_Click(450, 10);
    EXPECT_EQ(s.form.Selected(), 4);
    // Beyond the decisions: nothing changes.
    s.form.picChart_Click(2000, 10);
    EXPECT_EQ(s.form.Selected(), 4);
    // A negative index is ignored like one that is too large, and the selection stays.
    s.form.Select(-1);
    EXPECT_EQ(s.form.Selected(), 4);
}

TEST(ReviewWindow, LoadsWithTheChartReadableAndTheMoveRowsCounted) {
    Shown s;
    // This replaces the recording hook, so s.shown stays empty here. Filling the move rows from
    // inside OnShow ties them to the decision being drawn.
    s.form.OnShow = [&s](int i) { s.form.SetMoveRows({"move of " + std::to_string(i)}); };
    s.form.Form_Load("You: error rate 4.2", "The computer: error rate 1.0", "legend",
                     "Your chances went from 50%", Entries(), 9);
    // A first decision outside the list starts at the first.
    EXPECT_EQ(s.form.Selected(), 0);
    EXPECT_EQ(s.form.lblHuman.Text(), "You: error rate 4.2");
    EXPECT_EQ(s.form.picChart.Accessible().description, "Your chances went from 50%");
    EXPECT_FALSE(s.form.picChart.Accessible().name.empty());
    // The list's Value goes up by one with each SetMoveRows. It is read after the load, so the
    // later check counts only the refill caused by End.
    const int loads = s.form.lstMoves.Value();
    s.form.KeyDown(ReviewKey::End);
    EXPECT_EQ(s.form.MoveRows(), std::vector<std::string>{"move of 7"});
    EXPECT_EQ(s.form.lstMoves.Value(), loads + 1);
}

TEST(ReviewWindow, APositionAloneHidesTheGamesParts) {
    Shown s;
    s.form.Form_Load("you", "computer", "legend", "chart", Entries(), 3);
    // The form already holds a game with decision 3 selected, so this checks that the single entry
    // replaces all eight and the selection returns to 0.
    s.form.Form_LoadPosition("A position, you to move.", {"r", "Your roll 6-5", true, 0});
    EXPECT_EQ(s.form.Entries().size(), 1u);
    EXPECT_EQ(s.form.Selected(), 0);
    EXPECT_EQ(s.form.lblDecision.Text(), "Your roll 6-5");
    for (Control* c : {&s.form.picChart, &s.form.lstDecisions, &s.form.lblLegend, &s.form.cmdNext,
                       &s.form.cmdNextMarked})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_TRUE(s.form.picBoard.Visible());
    // The only entry is both first and last, so a step has nowhere to go.
    EXPECT_FALSE(s.form.KeyDown(ReviewKey::Right));
    // A game loaded again shows them.
    s.form.Form_Load("you", "computer", "legend", "chart", Entries(), 0);
    // The form is reused, so loading a game has to undo the hiding done for the position.
    EXPECT_TRUE(s.form.picChart.Visible());
}

TEST(ReviewWindow, AGameWithoutDecisionsSaysSo) {
    Shown s;
    s.form.Form_Load("you", "computer", "legend", "chart", {}, 0);
    // With no entries the selection is -1 and OnShow is not called, so a hook never receives an
    // index that has no decision. The heading still holds some text.
    EXPECT_EQ(s.form.Selected(), -1);
    EXPECT_TRUE(s.shown.empty());
    EXPECT_FALSE(s.form.lblDecision.Text().empty());
    // The last index of an empty list would be -1, the same as the selection, so End must report
    // no move.
    EXPECT_FALSE(s.form.KeyDown(ReviewKey::End));
    EXPECT_FALSE(s.form.cmdNext.Enabled());
}

}  // namespace
}  // namespace lodrin
