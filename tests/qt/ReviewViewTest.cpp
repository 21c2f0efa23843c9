// SPDX-License-Identifier: GPL-3.0-or-later
// The review window's view: its keys from whichever control has the focus,
// a click on the chart, the texts a screen reader reads, and the chart as
// drawn at three scales against kept pictures.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "display/ReviewChart.h"
#include "qt/CanvasWidget.h"
#include "qt/KeptPicture.h"
#include "qt/ReviewView.h"
#include "qt/UNameView.h"
#include "ui/frmReview.h"

namespace lodrin::qt {
namespace {

// A made-up game's chart: the human's chances sinking and recovering, a
// few marked decisions of both sides, an equity beyond the scale.
ChartContent MadeUpChart() {
    ChartContent c;
    const double chances[] = {0.5,  0.52, 0.47, 0.44, 0.38, 0.41, 0.30, 0.22, 0.25, 0.35,
                              0.48, 0.55, 0.61, 0.58, 0.70, 0.74, 0.69, 0.83, 0.91, 1.0};
    // The marks sit at 2, 4, 6, 9 and 13, and the tests below count on these places. Even entries
    // are the human's, so the first three marks are the human's and the last two the computer's.
    // Nothing is marked after 13, which leaves the end of the game without a next marked decision.
    const int marks[] = {0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 20; ++i) {
        const double p = chances[i];
        // The equity is worked out from the chance, plus a small offset that keeps the two from
        // being the same line: 0.5 gives 0, and 0.30 gives -0.4 - 0.06 = -0.46. Only the last
        // entry breaks the rule, with 2.6.
        c.entries.push_back(
            {p, i == 19 ? 2.6 : 2 * p - 1 + 0.3 * (p - 0.5), marks[i], i % 2 == 0, i + 1});
    }
    // Matters to the picture test alone, which draws this chart as it stands; in the window's
    // tests OnShow overwrites it.
    c.selected = 6;
    return c;
}

// Row and decision texts count from 1 while the indices count from 0, so index 3 reads "row 4".
std::vector<ReviewEntry> Entries(const ChartContent& chart) {
    std::vector<ReviewEntry> out;
    for (std::size_t i = 0; i < chart.entries.size(); ++i) {
        const ChartEntry& e = chart.entries[i];
        out.push_back(
            {"row " + std::to_string(i + 1), "decision " + std::to_string(i + 1), e.human, e.mark});
    }
    return out;
}

// The view is built on the model, and the model's callbacks reach into this fixture's chart.
// Members are destroyed in reverse order, so the view must stay declared after both.
class ReviewViewTest : public ::testing::Test {
protected:
    frmReview model;
    ChartContent chart = MadeUpChart();
    std::unique_ptr<ReviewView> view;

    void SetUp() override {
        // Stands in for the game's side of a choice: it redraws the chart and fills in the moves
        // and the board's text. The canvas is checked because Form_Load runs before the view is
        // made.
        model.OnShow = [this](int i) {
            chart.selected = i;
            if (Canvas* c = model.picChart.canvas) DrawReviewChart(*c, chart);
            model.SetMoveRows({"1. 24/18 13/8  best", "2. 24/13  (-0.020)"});
            model.picBoard.SetAccessible(
                {"Board before the decision", "board " + std::to_string(i)});
        };
        model.ChartEntryAt = [this](double x, double) { return ChartEntryAt(chart, x); };
        model.Form_Load("You: error rate 12.5", "The computer: error rate 3.0", "Blue: chances",
                        "Your chances went from 50.0%", Entries(chart), 0);
        view = std::make_unique<ReviewView>(model, nullptr);
        view->show();
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        // Keys reach the focused control only in an active window, so a test's body is not run
        // without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // Sent to the window rather than to a control, so that Qt itself passes the key to whatever
    // has the focus.
    void Key(Qt::Key key) { QTest::keyClick(view->windowHandle(), key); }
};

TEST_F(ReviewViewTest, TheKeysStepAndJumpWhereverTheFocusIs) {
    // key, the decision chosen after it
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Right, 1}, {Qt::Key_N, 2},     {Qt::Key_N, 4},    {Qt::Key_P, 2},
        {Qt::Key_End, 19},  {Qt::Key_Left, 18}, {Qt::Key_Home, 0},
    };
    // Each control goes through the whole table, and each key starts from the choice the one
    // before it left. From 1, N goes to the marks at 2 and 4, P goes back to 2, and End reaches
    // 19, the last of the 20.
    for (QWidget* focus :
         {static_cast<QWidget*>(view->Decisions()), static_cast<QWidget*>(view->Moves()),
          static_cast<QWidget*>(view->Button(model.cmdClose))}) {
        model.Select(0);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        for (auto [key, to] : keys) {
            Key(key);
            EXPECT_EQ(model.Selected(), to) << "key " << key;
            EXPECT_EQ(view->Decisions()->currentRow(), to);
            EXPECT_EQ(view->Label(model.lblDecision)->text().toStdString(),
                      "decision " + std::to_string(to + 1));
        }
    }
    // The list's own keys choose too.
    view->Decisions()->setFocus();
    model.Select(3);
    Key(Qt::Key_Down);
    EXPECT_EQ(model.Selected(), 4);
}

TEST_F(ReviewViewTest, AClickOnTheChartChoosesTheDecisionUnderIt) {
    CanvasWidget* c = view->Chart();
    const int count = static_cast<int>(chart.entries.size());
    const double tpp = c->TwipsPerPixel();
    for (int i : {0, 7, 13, 19}) {
        // ChartX answers in twips and the mouse wants pixels, hence the division. The height of 20
        // is arbitrary, as the lookup set in SetUp ignores it.
        const QPoint at(static_cast<int>(std::lround(ChartX(count, i) / tpp)), 20);
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(model.Selected(), i);
    }
}

TEST_F(ReviewViewTest, EveryNumberAndMoveIsReadable) {
    EXPECT_EQ(view->Chart()->accessibleName().toStdString(), "Chart of your chances");
    EXPECT_EQ(view->Chart()->accessibleDescription().toStdString(), "Your chances went from 50.0%");
    EXPECT_EQ(view->Decisions()->accessibleName().toStdString(), "Decisions");
    EXPECT_EQ(view->Moves()->accessibleName().toStdString(), "Best moves");
    EXPECT_EQ(view->Board()->accessibleName().toStdString(), "Board before the decision");
    // Moving from 0 to 1 runs OnShow again, so the board's description has to follow the choice.
    Key(Qt::Key_Right);
    EXPECT_EQ(view->Board()->accessibleDescription().toStdString(), "board 1");
    // Through the accessibility tree: the lists' rows and the labels' texts.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->Decisions());
    ASSERT_NE(list, nullptr);
    // Fatal on a wrong count, since the next line uses a child by its index.
    ASSERT_EQ(list->childCount(), 20);
    EXPECT_EQ(list->child(3)->text(QAccessible::Name).toStdString(), "row 4");
    QAccessibleInterface* moves = QAccessible::queryAccessibleInterface(view->Moves());
    ASSERT_EQ(moves->childCount(), 2);
    EXPECT_EQ(moves->child(1)->text(QAccessible::Name).toStdString(), "2. 24/13  (-0.020)");
    QAccessibleInterface* human =
        QAccessible::queryAccessibleInterface(view->Label(model.lblHuman));
    EXPECT_EQ(human->text(QAccessible::Name).toStdString(), "You: error rate 12.5");
    for (const Control* b : {&model.cmdNext, &model.cmdNextMarked, &model.cmdClose})
        EXPECT_FALSE(view->Button(*b)->text().isEmpty()) << b->Name();
}

TEST_F(ReviewViewTest, TheButtonsFollowTheChoice) {
    EXPECT_FALSE(view->Button(model.cmdPrevious)->isEnabled());
    view->Button(model.cmdNextMarked)->click();
    EXPECT_EQ(model.Selected(), 2);
    EXPECT_TRUE(view->Button(model.cmdPrevious)->isEnabled());
    Key(Qt::Key_End);
    // At 19 there is no later entry and no later mark, so both buttons go grey.
    EXPECT_FALSE(view->Button(model.cmdNext)->isEnabled());
    EXPECT_FALSE(view->Button(model.cmdNextMarked)->isEnabled());
    // The key is pressed although its button is disabled; the view must then show a note.
    Key(Qt::Key_N);
    EXPECT_FALSE(view->Label(model.lblNote)->text().isEmpty());
}

// A large board's scale gives way where the review or the history would
// stand wider or taller than the screen's free area, down to the dialogs'
// usual scale; a window that fits keeps the board's scale.
TEST(DialogScale, ALargeWindowFitsTheScreen) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // More twips per pixel make a smaller window, so the larger of the two ratios is the finest
    // scale at which both sides fit, with 16 pixels of width and 48 of height held back.
    const double fit = std::max(frmReview::FormWidth / double(free.width() - 16),
                                frmReview::FormHeight / double(free.height() - 48));
    struct Case {
        double board;  // the main window's twips per pixel
        int width, height;
        double expected;
    };
    // On a free area 800 pixels wide, the fifth case asks for 8000 twips: 1067 pixels at 7.5, too
    // wide for 784, so 8000 / 784, about 10.2, is expected. The second needs only 400 by 267
    // pixels and keeps 7.5. Boards at 15 or coarser keep their scale.
    const Case cases[] = {
        {7.5, frmReview::FormWidth, frmReview::FormHeight, std::min(15.0, fit)},
        {7.5, 3000, 2000, 7.5},
        {15.0, frmReview::FormWidth, frmReview::FormHeight, 15.0},
        {20.0, frmReview::FormWidth, frmReview::FormHeight, 20.0},
        {7.5, free.width() * 10, 100,
         std::min(15.0, free.width() * 10 / double(free.width() - 16))},
        {7.5, 100, free.height() * 10,
         std::min(15.0, free.height() * 10 / double(free.height() - 48))},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FittingTwipsPerPixel(nullptr, c.board, c.width, c.height), c.expected)
            << c.board << " " << c.width << "x" << c.height;
}

class ReviewChartPicture : public ::testing::TestWithParam<int> {};

TEST_P(ReviewChartPicture, MatchesTheKeptPicture) {
    const int percent = GetParam();
    CanvasWidget canvas;
    canvas.SetTwipsGeometry(0, 0, ChartWidth, ChartHeight);
    // 100, 150 and 200 percent give 15, 10 and 7.5 twips per pixel. The size is set in twips, so
    // the picture grows in pixels with the percentage.
    canvas.SetTwipsPerPixel(1500.0 / percent);
    DrawReviewChart(canvas, MadeUpChart());
    ExpectLikeKeptPicture(canvas.Image(), QStringLiteral("review-chart-%1.png").arg(percent));
}

// Each value names its own picture, such as review-chart-150.png, so a new size needs one too.
INSTANTIATE_TEST_SUITE_P(Sizes, ReviewChartPicture, ::testing::Values(100, 150, 200));

}  // namespace
}  // namespace lodrin::qt
