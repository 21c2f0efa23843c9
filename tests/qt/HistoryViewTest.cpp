// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's view: the list shows the model's rows, a choice in
// it reaches the model and shows the game's moves, the buttons forward, a
// screen reader reads the rows and columns, and a long list is read only
// where it is shown.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <cstdlib>

#include "platform/Canvas.h"
#include "qt/CanvasWidget.h"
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
    r.match = points > 2 ? "1: 2-3/5" : "";
    // A game analysed has its error rate and luck.
    r.errorRate = points > 2 ? "12.5" : "";
    r.luck = points > 2 ? "-0.75" : "";
    r.text = "moves of " + date;
    r.exportable = exportable;
    return r;
}

QString Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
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
    QTreeView* list = view.List();
    const QAbstractItemModel* rows = list->model();
    ASSERT_EQ(rows->rowCount(), 2);
    ASSERT_EQ(rows->columnCount(), 9);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "Result");
    EXPECT_EQ(rows->headerData(5, Qt::Horizontal).toString(), "Level");
    EXPECT_EQ(rows->headerData(6, Qt::Horizontal).toString(), "Match");
    EXPECT_EQ(rows->headerData(7, Qt::Horizontal).toString(), "Error rate");
    EXPECT_EQ(rows->headerData(8, Qt::Horizontal).toString(), "Luck");
    EXPECT_EQ(Cell(list, 1, 7), "12.5");
    EXPECT_EQ(Cell(list, 1, 8), "-0.75");
    EXPECT_EQ(Cell(list, 0, 7), "");
    EXPECT_EQ(Cell(list, 1, 6), "1: 2-3/5");
    EXPECT_EQ(Cell(list, 1, 0), "2026-12-19 10:00:00");
    EXPECT_EQ(Cell(list, 1, 1), "I gammoned you");
    EXPECT_EQ(Cell(list, 1, 2), "4");
    EXPECT_EQ(Cell(list, 1, 4), "34");
    EXPECT_EQ(Cell(list, 0, 5), "Standard");
    EXPECT_EQ(Cell(list, 1, 5), "Expert");
    // The numbers stand to the right, the words to the left.
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(rows->index(0, col).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                  col >= 2 && col <= 4 ? Qt::AlignRight : 0)
            << col;
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(view.Moves()->toPlainText().toStdString(), "moves of 2026-12-20 17:00:00");

    list->setCurrentIndex(rows->index(1, 0));
    EXPECT_EQ(model.Chosen(), std::vector<int>{1});
    EXPECT_EQ(view.Moves()->toPlainText().toStdString(), "moves of 2026-12-19 10:00:00");
    // The game taken up from a position cannot be exported.
    EXPECT_FALSE(view.Button(model.cmdExport)->isEnabled());
    view.Button(model.cmdCopy)->click();
    EXPECT_EQ(copied, "moves of 2026-12-19 10:00:00");
    view.Button(model.cmdExportAll)->click();
    EXPECT_EQ(exported, std::vector<int>{0});

    // Both chosen: the model has them in list order, the current one shows
    // its moves, and only the exportable one is exported.
    list->selectionModel()->select(rows->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(model.Chosen(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view.Moves()->toPlainText().toStdString(), "moves of 2026-12-19 10:00:00");
    exported.clear();
    view.Button(model.cmdExport)->click();
    EXPECT_EQ(exported, std::vector<int>{0});
    if (const char* dir = std::getenv("LODRIN_SHOTS"))
        view.grab().save(QString::fromUtf8(dir) + "/history.png");
    view.Button(model.cmdClose)->click();
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

// Rows loaded while the window is open replace the list, newest chosen.
TEST(HistoryViewTest, RowsLoadedAgainReplaceTheList) {
    frmHistory model;
    model.Form_Load({Row("2026-12-20 17:00:00", "You won", 2, true)});
    qt::HistoryView view(model, nullptr);
    model.Form_Load({Row("2026-12-22 09:00:00", "You lost", 1, true),
                     Row("2026-12-21 09:00:00", "You won", 1, true),
                     Row("2026-12-20 17:00:00", "You won", 2, true)});
    QTreeView* list = view.List();
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(Cell(list, 0, 0), "2026-12-22 09:00:00");
    EXPECT_EQ(Cell(list, 2, 1), "You won");
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(view.Moves()->toPlainText().toStdString(), "moves of 2026-12-22 09:00:00");
    list->setCurrentIndex(list->model()->index(2, 0));
    EXPECT_EQ(model.Chosen(), std::vector<int>{2});
    model.Form_Load({});
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(view.Moves()->toPlainText().toStdString(), "No games recorded yet.");
    EXPECT_FALSE(view.Button(model.cmdCopy)->isEnabled());
}

// What a screen reader reads of the list: a table of the games, its column
// headers the headings, each cell its text, the chosen row selected.
TEST(HistoryViewTest, AScreenReaderReadsTheRowsAndColumns) {
    frmHistory model;
    model.Form_Load({Row("2026-12-20 17:00:00", "You won", 2, true),
                     Row("2026-12-19 10:00:00", "I gammoned you", 4, false)});
    qt::HistoryView view(model, nullptr);
    view.show();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view.List());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Games");
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 9);
    EXPECT_EQ(table->columnDescription(1), "Result");
    EXPECT_EQ(table->columnDescription(4), "Moves");
    const std::vector<std::vector<QString>> cells = {
        {"2026-12-20 17:00:00", "You won", "2", "2", "32", "Standard", "", "", ""},
        {"2026-12-19 10:00:00", "I gammoned you", "4", "4", "34", "Expert", "1: 2-3/5", "12.5",
         "-0.75"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 9; ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr) << r << "," << c;
            EXPECT_EQ(cell->text(QAccessible::Name),
                      cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
        }
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    view.List()->setCurrentIndex(view.List()->model()->index(1, 0));
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
}

// A history of a hundred thousand games: the view asks for the rows it
// shows and measures, never for every row, and scrolls to the oldest.
TEST(HistoryViewTest, ALongListIsReadOnlyWhereItIsShown) {
    constexpr int kGames = 100000;
    int asked = 0;
    frmHistory model;
    model.RowText = [](int row) { return "moves of game " + std::to_string(row); };
    model.Form_Load(kGames, [&asked](int row) {
        ++asked;
        HistoryRow r = Row("2026-12-20 17:00:00", "You won", 1, row % 3 == 0);
        r.moves = row;
        return r;
    });
    qt::HistoryView view(model, nullptr);
    view.show();
    view.List()->viewport()->repaint();
    EXPECT_EQ(view.List()->model()->rowCount(), kGames);
    EXPECT_LT(asked, kGames / 10);
    const int shown = asked;
    // To the end of the list: the oldest game is there and can be chosen.
    view.List()->scrollToBottom();
    view.List()->viewport()->repaint();
    EXPECT_LT(asked - shown, kGames / 10);
    view.List()->setCurrentIndex(view.List()->model()->index(kGames - 1, 0));
    EXPECT_EQ(model.Chosen(), std::vector<int>{kGames - 1});
    EXPECT_EQ(view.Moves()->toPlainText().toStdString(), "moves of game 99999");
    EXPECT_EQ(Cell(view.List(), kGames - 1, 4), "99999");
}

// The widest cells there are fit the list side by side, the level too: no
// column is left to a sideways scroll.
TEST(HistoryViewTest, EveryColumnShowsWithoutScrollingSideways) {
    frmHistory model;
    HistoryRow wide = Row("2026-12-31 23:59:59", "I backgammoned you", 12, true);
    wide.cube = 64;
    wide.moves = 188;
    wide.level = "Standard";
    wide.match = "99: 24-23/25 Crawford";
    wide.errorRate = "1234.5";
    wide.luck = "-12.34";
    model.Form_Load({wide, Row("2026-12-30 10:00:00", "You backgammoned me", 6, true)});
    qt::HistoryView view(model, nullptr);
    view.show();
    QTreeView* list = view.List();
    ASSERT_EQ(list->model()->columnCount(), 9);
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // And the widest result is not cut short.
    EXPECT_GE(list->columnWidth(1), list->fontMetrics().horizontalAdvance("I backgammoned you"));
}

// The error rate chart: drawn by the model on the view's canvas when the
// window opens and whenever the analyses change, its words beside it for a
// screen reader; Analyse all is offered only where the model can analyse.
TEST(HistoryViewTest, TheChartAndItsWords) {
    for (const bool analyses : {false, true}) {
        frmHistory model;
        int drawn = 0;
        Canvas* drawnOn = nullptr;
        model.DrawTrend = [&](Canvas& c) {
            ++drawn;
            drawnOn = &c;
            c.SetBackground(RGB(255, 255, 255));
            c.FillRect(0, 0, 600, 300, RGB(0, 90, 200));
        };
        int asked = 0;
        if (analyses) model.OnAnalyse = [&] { ++asked; };
        model.Form_Load({Row("2026-12-20 17:00:00", "You won", 2, true)});
        model.lblTrend.SetText("Your error rate in each analysed game");
        qt::HistoryView view(model, nullptr);
        view.show();
        ASSERT_EQ(drawn, 1);
        EXPECT_EQ(drawnOn, static_cast<Canvas*>(view.Trend()));
        // What it drew shows on the window.
        EXPECT_EQ(QColor(view.Trend()->Image().pixel(2, 2)), QColor(0, 90, 200));
        EXPECT_EQ(view.Trend()->accessibleName(), "Error rate chart");
        EXPECT_EQ(view.TrendText()->text(), "Your error rate in each analysed game");
        EXPECT_FALSE(view.TrendText()->accessibleName().isEmpty());
        QPushButton* analyse = view.Button(model.cmdAnalyse);
        ASSERT_NE(analyse, nullptr);
        EXPECT_EQ(analyse->isVisible(), analyses);
        if (analyses) {
            analyse->click();
            EXPECT_EQ(asked, 1);
        }
        model.lblTrend.SetText("Standard (blue): 2 games");
        model.AnalysesChanged();
        EXPECT_EQ(drawn, 2);
        EXPECT_EQ(view.TrendText()->text(), "Standard (blue): 2 games");
    }
}

}  // namespace
}  // namespace lodrin::test
