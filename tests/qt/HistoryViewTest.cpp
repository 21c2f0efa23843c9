// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's view: the list shows the model's rows, a choice in
// it reaches the model and shows the game's moves, the buttons forward.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <cstdlib>

#include "qt/HistoryView.h"
#include "ui/frmHistory.h"

namespace lodrin::test {
namespace {

HistoryRow Row(const std::string& date, const std::string& result, int points, bool exportable) {
    HistoryRow r;
    r.date = date;
    r.result = result;
    r.points = points;
    r.cube = points;
    r.moves = 30 + points;
    r.level = points > 2 ? "Expert" : "Standard";
    r.text = "moves of " + date;
    r.exportable = exportable;
    return r;
}

TEST(HistoryViewTest, ShowsTheRowsAndTheChosenGamesMoves) {
    frmHistory model;
    model.Form_Load({Row("2026-12-20 17:00:00", "You won", 2, true),
                     Row("2026-12-19 10:00:00", "I gammoned you", 4, false)});
    std::vector<int> exported;
    std::string copied;
    model.OnExport = [&](const std::vector<int>& rows) { exported = rows; };
    model.OnCopy = [&](const std::string& text) { copied = text; };
    qt::HistoryView view(model, nullptr);
    QTreeWidget* list = view.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(1), "Result");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "2026-12-19 10:00:00");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "I gammoned you");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "4");
    EXPECT_EQ(list->topLevelItem(1)->text(4), "34");
    EXPECT_EQ(list->headerItem()->text(5), "Level");
    EXPECT_EQ(list->topLevelItem(0)->text(5), "Standard");
    EXPECT_EQ(list->topLevelItem(1)->text(5), "Expert");
    EXPECT_EQ(view.Moves()->toPlainText(), "moves of 2026-12-20 17:00:00");

    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(model.Chosen(), std::vector<int>{1});
    EXPECT_EQ(view.Moves()->toPlainText(), "moves of 2026-12-19 10:00:00");
    // The game taken up from a position cannot be exported.
    EXPECT_FALSE(view.Button(model.cmdExport)->isEnabled());
    view.Button(model.cmdCopy)->click();
    EXPECT_EQ(copied, "moves of 2026-12-19 10:00:00");
    view.Button(model.cmdExportAll)->click();
    EXPECT_EQ(exported, std::vector<int>{0});
    if (const char* dir = std::getenv("LODRIN_SHOTS"))
        view.grab().save(QString::fromUtf8(dir) + "/history.png");
    view.Button(model.cmdClose)->click();
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

// The widest cells there are fit the list side by side, the level too: no
// column is left to a sideways scroll.
TEST(HistoryViewTest, EveryColumnShowsWithoutScrollingSideways) {
    frmHistory model;
    HistoryRow wide = Row("2026-12-31 23:59:59", "I backgammoned you", 12, true);
    wide.cube = 64;
    wide.moves = 188;
    wide.level = "Standard";
    model.Form_Load({wide, Row("2026-12-30 10:00:00", "You backgammoned me", 6, true)});
    qt::HistoryView view(model, nullptr);
    view.show();
    QTreeWidget* list = view.List();
    ASSERT_EQ(list->columnCount(), 6);
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace lodrin::test
