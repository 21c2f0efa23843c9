// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history window: the player's recorded games, newest first, with the
// date, the result, the points, the cube's final value, the number of
// moves and the computer's level of each. A game chosen in the list shows
// its moves as text; the chosen games, or all of them, can be exported as
// a match file, and the game's text copied. Under the list, the chart of
// the human's error rate over the analysed games; the games not analysed
// yet can be given to the analysis. What the buttons do beyond the window
// is given by its owner through the hooks.

#include <functional>
#include <string>
#include <vector>

#include "ui/Form.h"

namespace lodrin {

struct HistoryRow {
    std::string date;
    std::string result;  // "You won", "I gammoned you", "Not finished", ...
    int points = 0;
    int cube = 1;
    int moves = 0;
    // The computer's level as the record names it ("Standard", "Expert");
    // a game recorded before the levels were played at Standard.
    std::string level;
    // The game's match and its score before the game ("2: 2-3/5"),
    // the same number for every game of one match; empty in money play.
    std::string match;
    // The moves as text, shown when the game is chosen and copied; with
    // RowText set, that gives it instead.
    std::string text;
    // The game can be written as a match game (it was played from the start).
    bool exportable = true;
    // The human's error rate (thousandths of a point lost per decision) and
    // luck (points) by the game's kept analysis; empty while it has none.
    std::string errorRate;
    std::string luck;
};

class frmHistory : public Form {
public:
    frmHistory();

    // The list is wide enough for every column side by side, a match's
    // score with its Crawford game among them.
    static constexpr int FormWidth = 14880;
    static constexpr int FormHeight = 8280;

    Control lstGames{*this, "lstGames", ControlKind::ListBox, {}, 120, 120, 10440, 4560};
    Control txtMoves{*this, "txtMoves", ControlKind::TextBox, {}, 10680, 120, 4080, 4560};
    Control cmdExport{*this, "cmdExport", ControlKind::Button, "&Export chosen...", 120, 4800,
                      1800,  375};
    Control cmdExportAll{
        *this, "cmdExportAll", ControlKind::Button, "Export &all...", 2040, 4800, 1500, 375};
    Control cmdCopy{*this, "cmdCopy", ControlKind::Button, "&Copy game", 3660, 4800, 1500, 375};
    Control cmdAnalyse{*this, "cmdAnalyse", ControlKind::Button, "A&nalyse all", 5280, 4800,
                       1500,  375};
    // The review window over the game the list shows the moves of.
    Control cmdReview{*this, "cmdReview", ControlKind::Button, "&Review game", 6900, 4800,
                      1500,  375};
    Control cmdClose{*this, "cmdClose", ControlKind::Button, "Close", 13260, 4800, 1500, 375};
    // The error rate chart and what it shows, in words.
    Control picTrend{*this, "picTrend", ControlKind::Picture, {}, 120, 5340, 10440, 2820};
    Control lblTrend{*this, "lblTrend", ControlKind::Label, {}, 10680, 5340, 4080, 2820};

    // Esc and Enter close the window.
    Control& CancelButton() { return cmdClose; }

    // The column headings the view shows.
    static std::vector<std::string> Headings();
    // One row's cells, in the headings' order.
    static std::vector<std::string> Cells(const HistoryRow& row);

    // The list, newest first: how many rows and one row by its place. A row
    // is made when it is asked for (drawn, chosen, exported), so a history
    // of tens of thousands of games is held once, by whoever listed it.
    using RowSource = std::function<HistoryRow(int)>;
    // Fills the list; the newest game is chosen. Each load counts up
    // lstGames' value, which tells the view to read the rows again.
    void Form_Load(int count, RowSource row);
    // A list that keeps its own rows.
    void Form_Load(std::vector<HistoryRow> rows);
    int RowCount() const { return count_; }
    HistoryRow Row(int row) const;
    // The rows chosen in the list; the first given (the list's current row)
    // shows its moves. Chosen() has them in list order.
    void lstGames_Select(std::vector<int> rows);
    const std::vector<int>& Chosen() const { return chosen_; }

    void cmdExport_Click();
    void cmdExportAll_Click();
    void cmdCopy_Click();
    void cmdAnalyse_Click();
    void cmdReview_Click();
    void cmdClose_Click();

    // The rows' analyses changed: the view reads the rows again, the chosen
    // ones staying chosen, and the chart is drawn again.
    void AnalysesChanged();
    // Draws the chart on picTrend's canvas, when the window has one.
    void RedrawTrend();

    // Export the rows given (indices into Rows); copy one row's text.
    std::function<void(const std::vector<int>&)> OnExport;
    std::function<void(const std::string&)> OnCopy;
    // Gives the games not analysed yet to the analysis; unset, the button
    // is not offered.
    std::function<void()> OnAnalyse;
    // Draws the chart on the canvas given, of picTrend's size.
    std::function<void(Canvas&)> DrawTrend;
    // Review one row's game.
    std::function<void(int)> OnReview;
    // A row's text, read when the row is chosen or copied; unset, the row's
    // own text.
    std::function<std::string(int)> RowText;
    std::string TextOf(int row) const;
    // The window closes; the view closes its window.
    std::function<void()> OnUnload;

private:
    void EnableButtons();
    bool Exportable(int row) const { return Row(row).exportable; }
    int count_ = 0;
    RowSource row_;
    std::vector<int> chosen_;
};

}  // namespace lodrin
