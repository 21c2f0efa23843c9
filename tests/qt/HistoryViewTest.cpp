// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's view: the list shows the model's rows, a choice in
// it reaches the model and shows the game's moves, the buttons forward.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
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

}  // namespace
}  // namespace lodrin::test
