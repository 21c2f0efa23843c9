// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/HistoryView.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "qt/CanvasWidget.h"
#include "qt/HistoryModel.h"
#include "qt/UNameView.h"
#include "ui/frmHistory.h"

namespace lodrin::qt {

namespace {

// Shows recorded games in a list, with the moves of the chosen one, an error rate chart and a row
// of buttons, for a model that makes the decisions. Selections and clicks go to the model's
// handlers, and the model answers through its listener, which Sync turns into updates of single
// widgets. The list reads its rows from the model through rows_, so a change of rows needs a
// reload and a new selection, done with signals held back. The model also draws the chart through
// a canvas pointer that this view lends it for its lifetime.
QString Q(const std::string& s) { return QString::fromStdString(s); }

int Px(int twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

}  // namespace

HistoryView::HistoryView(lodrin::frmHistory& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model) {
    using lodrin::frmHistory;
    // Settled first, because the fonts, the window size and each placement below are computed from
    // this one scale.
    const double tpp = FittingTwipsPerPixel(parent, DialogTwipsPerPixel(parent),
                                            frmHistory::FormWidth, frmHistory::FormHeight);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    setFixedSize(Px(frmHistory::FormWidth, tpp), Px(frmHistory::FormHeight, tpp));

    rows_ = new HistoryModel(model_, this);
    list_ = new QTreeView(this);
    list_->setAccessibleName(QStringLiteral("Games"));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    // Every row is one line: the view lays out a long list without asking
    // each row for its height.
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->setModel(rows_);
    PlaceAt(*list_, model_.lstGames, tpp);

    moves_ = new QPlainTextEdit(this);
    moves_->setAccessibleName(QStringLiteral("Moves of the chosen game"));
    moves_->setReadOnly(true);
    moves_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Takes the size from the dialog's font and only the family from the system's fixed font, so
    // the moves scale with the window. The style hint steers Qt to another monospaced font if that
    // family cannot be matched.
    QFont fixed = DialogFont(8.25, false, tpp);
    fixed.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    fixed.setStyleHint(QFont::Monospace);
    moves_->setFont(fixed);
    PlaceAt(*moves_, model_.txtMoves, tpp);

    export_ = new QPushButton(this);
    exportAll_ = new QPushButton(this);
    copy_ = new QPushButton(this);
    analyse_ = new QPushButton(this);
    review_ = new QPushButton(this);
    close_ = new QPushButton(this);
    PlaceAt(*export_, model_.cmdExport, tpp);
    PlaceAt(*exportAll_, model_.cmdExportAll, tpp);
    PlaceAt(*copy_, model_.cmdCopy, tpp);
    PlaceAt(*analyse_, model_.cmdAnalyse, tpp);
    PlaceAt(*review_, model_.cmdReview, tpp);
    PlaceAt(*close_, model_.cmdClose, tpp);
    // Enter closes the window like Esc; the other buttons are pressed by
    // their letters or with the focus on them.
    for (QPushButton* b : {export_, exportAll_, copy_, analyse_, review_}) b->setAutoDefault(false);

    // The chart shows only; its words beside it say the same for a screen
    // reader.
    trend_ = new CanvasWidget(this);
    trend_->SetTwipsPerPixel(tpp);
    const lodrin::Control& chart = model_.picTrend;
    trend_->SetTwipsGeometry(chart.Left(), chart.Top(), chart.Width(), chart.Height());
    trend_->setAttribute(Qt::WA_TransparentForMouseEvents);
    trend_->setAccessibleName(QStringLiteral("Error rate chart"));
    // Lent to the model for drawing; the destructor takes it back.
    model_.picTrend.canvas = trend_;
    trendText_ = new QLabel(this);
    trendText_->setWordWrap(true);
    trendText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    trendText_->setAccessibleName(QStringLiteral("Error rate chart, in words"));
    PlaceAt(*trendText_, model_.lblTrend, tpp);
    close_->setDefault(true);
    // Gives the buttons and texts their first contents. The list is left out because rows_ is new
    // and has nothing to reload; ShowRows below does the rest.
    for (const lodrin::Control* c : model_.Controls())
        if (c != &model_.lstGames) Sync(c);

    ShowRows();
    // The selection model was made by setModel, so this must come after it, and giving the list
    // another model would lose the connection. It also comes after ShowRows, so the first
    // selection is not reported as the user's.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryView::SelectionChanged);
    connect(export_, &QPushButton::clicked, this, [this] { model_.cmdExport_Click(); });
    connect(exportAll_, &QPushButton::clicked, this, [this] { model_.cmdExportAll_Click(); });
    connect(copy_, &QPushButton::clicked, this, [this] { model_.cmdCopy_Click(); });
    connect(analyse_, &QPushButton::clicked, this, [this] { model_.cmdAnalyse_Click(); });
    connect(review_, &QPushButton::clicked, this, [this] { model_.cmdReview_Click(); });
    connect(close_, &QPushButton::clicked, this, [this] { model_.cmdClose_Click(); });
    model_.SetListener([this](const lodrin::Control* c) { Sync(c); });
    // The result is Accepted whichever way the window was closed, so it tells the caller nothing
    // about the button used.
    model_.OnUnload = [this] { done(Accepted); };
    // Needs the canvas attached above, which is empty until this call.
    model_.RedrawTrend();
    list_->setFocus(Qt::OtherFocusReason);
}

HistoryView::~HistoryView() {
    // trend_ is deleted with the other child widgets after this body, and both hooks hold `this`;
    // the model lives on and must keep none of them.
    model_.picTrend.canvas = nullptr;
    model_.SetListener({});
    model_.OnUnload = {};
}

QPushButton* HistoryView::Button(const lodrin::Control& c) const {
    if (&c == &model_.cmdExport) return export_;
    if (&c == &model_.cmdExportAll) return exportAll_;
    if (&c == &model_.cmdCopy) return copy_;
    if (&c == &model_.cmdAnalyse) return analyse_;
    if (&c == &model_.cmdReview) return review_;
    if (&c == &model_.cmdClose) return close_;
    return nullptr;
}

// QDialog sends both Esc and the title bar's close box here, so they take the same way through the
// model as the Close button; the window ends when OnUnload is called.
void HistoryView::reject() { model_.cmdClose_Click(); }

void HistoryView::ShowRows() {
    // The widths fit the rows about the top of the list (the header measures
    // at most its precision's number of rows), so a long list opens at once.
    for (int col = 0; col < rows_->columnCount(); ++col) list_->resizeColumnToContents(col);
    // Making the row current also selects it, alone. With nothing chosen the selection is left as
    // it is.
    if (!model_.Chosen().empty()) list_->setCurrentIndex(rows_->index(model_.Chosen().front(), 0));
}

void HistoryView::SelectionChanged() {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The current row shows its moves even when several are chosen.
    const QModelIndex current = list_->currentIndex();
    // Ctrl+click can deselect a row and still leave it current; then it is not moved to the front.
    if (current.isValid() && list_->selectionModel()->isSelected(current)) {
        const int at = current.row();
        // Moves the current row to the front and keeps the order of the others: 2, 5, 7 with 5
        // current becomes 5, 2, 7. Erasing it first keeps it from appearing twice.
        rows.erase(std::remove(rows.begin(), rows.end(), at), rows.end());
        rows.insert(rows.begin(), at);
    }
    // An empty selection is passed on too, as an empty list.
    model_.lstGames_Select(rows);
}

void HistoryView::Sync(const lodrin::Control* c) {
    // A null control stands for the form itself, whose caption is shown.
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    if (c == &model_.lstGames) {
        // Reselecting in ShowRows would otherwise run SelectionChanged and hand the model a choice
        // the user did not make, in the middle of its own update.
        const QSignalBlocker quiet(list_->selectionModel());
        rows_->Reload();
        ShowRows();
        return;
    }
    if (c == &model_.txtMoves) {
        moves_->setPlainText(Q(c->Text()));
        return;
    }
    if (c == &model_.lblTrend) {
        trendText_->setText(Q(c->Text()));
        return;
    }
    // Controls without a button, such as the chart, give nullptr and need nothing here.
    if (QPushButton* b = Button(*c)) {
        b->setText(Q(c->Text()));
        b->setEnabled(c->Enabled());
        b->setVisible(c->Visible());
    }
}

std::unique_ptr<QDialog> MakeHistoryView(lodrin::Form& form, QWidget* parent) {
    // The view keeps a reference to the form, which must therefore outlive it; a form of another
    // type gives nullptr.
    auto* model = dynamic_cast<lodrin::frmHistory*>(&form);
    if (!model) return nullptr;
    return std::make_unique<HistoryView>(*model, parent);
}

}  // namespace lodrin::qt
