// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ReviewView.h"

#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "qt/CanvasWidget.h"
#include "qt/UNameView.h"
#include "ui/frmReview.h"

namespace lodrin::qt {

namespace {

// Shows the review model in a fixed-size dialog and passes clicks, list choices and keys to it.
// Changes come back through the listener, which hands the changed control to Sync, and Sync copies
// its state into the matching widget. The constructor creates the widgets, fills them once, and
// only then attaches the listener and asks for the first drawing. The model holds pointers into
// the view while it lives, so the destructor takes them back.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rounds to the nearest pixel: 1000 twips at 15 per pixel give 66.67, hence 67.
int Px(int twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

}  // namespace

ReviewView::ReviewView(lodrin::frmReview& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model) {
    using lodrin::frmReview;
    // The scale is worked out once and used for the font, the places and the canvases alike, so
    // that they stay in proportion.
    const double tpp = FittingTwipsPerPixel(parent, DialogTwipsPerPixel(parent),
                                            frmReview::FormWidth, frmReview::FormHeight);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    setFixedSize(Px(frmReview::FormWidth, tpp), Px(frmReview::FormHeight, tpp));

    auto label = [&](const lodrin::Control& c) {
        auto* l = new QLabel(this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        PlaceAt(*l, c, tpp);
        return l;
    };
    // A label whose text may need more lines than its place holds (the
    // legend, a decision written out) scrolls rather than cutting it off.
    auto scrolled = [&](const lodrin::Control& c) {
        auto* area = new QScrollArea(this);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        PlaceAt(*area, c, tpp);
        auto* l = new QLabel(area);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        area->setWidget(l);
        return l;
    };
    human_ = label(model_.lblHuman);
    computer_ = label(model_.lblComputer);
    legend_ = scrolled(model_.lblLegend);
    decision_ = scrolled(model_.lblDecision);
    note_ = label(model_.lblNote);

    auto canvas = [&](lodrin::Control& c) {
        auto* w = new CanvasWidget(this);
        w->SetTwipsPerPixel(tpp);
        w->SetTwipsGeometry(c.Left(), c.Top(), c.Width(), c.Height());
        w->SetBordered(true);
        // From here on the model draws on this widget through a plain pointer, which must be
        // cleared before the widget goes.
        c.canvas = w;
        return w;
    };
    chart_ = canvas(model_.picChart);
    board_ = canvas(model_.picBoard);
    connect(chart_, &CanvasWidget::mousePressed, this, [this](int button, double x, double y) {
        if (button == 1) model_.picChart_Click(x, y);
    });

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A font sized in pixels reports a point size of -1, so the 85 % is taken of whichever size is
    // set. In pixels the division is whole: 11 gives 187 / 20 = 9, and never less than 1.
    if (font().pixelSize() > 0)
        fixed.setPixelSize(std::max(1, font().pixelSize() * 17 / 20));
    else
        fixed.setPointSizeF(font().pointSizeF() * 0.85);
    decisions_ = new QListWidget(this);
    // A decision's line is long: it wraps rather than hiding its numbers.
    decisions_->setWordWrap(true);
    decisions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceAt(*decisions_, model_.lstDecisions, tpp);
    // The rows are added once, in the order of Entries(), so a row number here is the index given
    // to Select. Sync does not rebuild this list.
    for (const lodrin::ReviewEntry& e : model_.Entries()) decisions_->addItem(Q(e.row));
    connect(decisions_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no current row. A row the model has already selected is not sent again.
        if (row >= 0 && row != model_.Selected()) model_.Select(row);
    });
    moves_ = new QListWidget(this);
    moves_->setFont(fixed);
    PlaceAt(*moves_, model_.lstMoves, tpp);

    auto button = [&](const lodrin::Control& c) {
        auto* b = new QPushButton(Q(c.Text()), this);
        // Keeps Enter with the Close button, the one default, even when another button has the
        // focus.
        b->setAutoDefault(false);
        PlaceAt(*b, c, tpp);
        return b;
    };
    previous_ = button(model_.cmdPrevious);
    next_ = button(model_.cmdNext);
    previousMarked_ = button(model_.cmdPreviousMarked);
    nextMarked_ = button(model_.cmdNextMarked);
    close_ = button(model_.cmdClose);
    close_->setDefault(true);
    previous_->setAccessibleDescription(QStringLiteral("Left"));
    next_->setAccessibleDescription(QStringLiteral("Right"));
    previousMarked_->setAccessibleDescription(QStringLiteral("P"));
    nextMarked_->setAccessibleDescription(QStringLiteral("N"));
    connect(previous_, &QPushButton::clicked, this, [this] { model_.cmdPrevious_Click(); });
    connect(next_, &QPushButton::clicked, this, [this] { model_.cmdNext_Click(); });
    connect(previousMarked_, &QPushButton::clicked, this,
            [this] { model_.cmdPreviousMarked_Click(); });
    connect(nextMarked_, &QPushButton::clicked, this, [this] { model_.cmdNextMarked_Click(); });
    connect(close_, &QPushButton::clicked, this, [this] { model_.cmdClose_Click(); });

    // The window's keys, whichever of its controls has the focus.
    const struct {
        int key;
        lodrin::ReviewKey does;
    } keys[] = {
        {Qt::Key_Left, lodrin::ReviewKey::Left},    {Qt::Key_Right, lodrin::ReviewKey::Right},
        {Qt::Key_N, lodrin::ReviewKey::NextMarked}, {Qt::Key_P, lodrin::ReviewKey::PreviousMarked},
        {Qt::Key_Home, lodrin::ReviewKey::Home},    {Qt::Key_End, lodrin::ReviewKey::End}};
    // As window shortcuts these keys are taken before the focused list sees them, so Left, Home or
    // N do not move within the list.
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(k.key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // Copied for the lambda, which outlives the table of keys.
        const lodrin::ReviewKey does = k.does;
        connect(shortcut, &QShortcut::activated, this, [this, does] { model_.KeyDown(does); });
    }

    // The first filling needs no listener; it is attached afterwards for later changes.
    for (const lodrin::Control* c : model_.Controls()) Sync(c);
    model_.SetListener([this](const lodrin::Control* c) { Sync(c); });
    model_.OnUnload = [this] { done(Accepted); };
    // The canvases are attached: the chosen decision is drawn on them.
    model_.Redraw();
    if (model_.lstDecisions.Visible())
        decisions_->setFocus(Qt::OtherFocusReason);
    else
        moves_->setFocus(Qt::OtherFocusReason);
}

// The model may live on after the view: its callbacks capture this object and its canvas pointers
// name child widgets that are about to be destroyed.
ReviewView::~ReviewView() {
    model_.SetListener({});
    model_.OnUnload = {};
    model_.picChart.canvas = nullptr;
    model_.picBoard.canvas = nullptr;
}

// Controls are told apart by address, so only the model's own objects match; another control gives
// nullptr.
QLabel* ReviewView::Label(const lodrin::Control& c) const {
    if (&c == &model_.lblHuman) return human_;
    if (&c == &model_.lblComputer) return computer_;
    if (&c == &model_.lblLegend) return legend_;
    if (&c == &model_.lblDecision) return decision_;
    if (&c == &model_.lblNote) return note_;
    return nullptr;
}

QPushButton* ReviewView::Button(const lodrin::Control& c) const {
    if (&c == &model_.cmdPrevious) return previous_;
    if (&c == &model_.cmdNext) return next_;
    if (&c == &model_.cmdPreviousMarked) return previousMarked_;
    if (&c == &model_.cmdNextMarked) return nextMarked_;
    if (&c == &model_.cmdClose) return close_;
    return nullptr;
}

// Esc is handled as a click on Close. The dialog itself ends when the model calls OnUnload.
void ReviewView::reject() { model_.cmdClose_Click(); }

// Rebuilds the whole list from the model and puts the choice on the first row; with no moves
// nothing is chosen. Signals are held back during the rebuild.
void ReviewView::ShowMoves() {
    const QSignalBlocker quiet(moves_);
    moves_->clear();
    for (const std::string& row : model_.MoveRows()) moves_->addItem(Q(row));
    if (moves_->count() > 0) moves_->setCurrentRow(0);
}

// Copies one control's state into its widget. A null control stands for the window itself, of
// which only the caption is refreshed. A control without a widget here is ignored.
void ReviewView::Sync(const lodrin::Control* c) {
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    QWidget* w = nullptr;
    if (QLabel* l = Label(*c)) {
        l->setText(Q(c->Text()));
        w = l;
    } else if (QPushButton* b = Button(*c)) {
        b->setText(Q(c->Text()));
        b->setEnabled(c->Enabled());
        w = b;
    } else if (c == &model_.lstDecisions) {
        // Without the blocker, setting the row would emit currentRowChanged and lead back into the
        // model while it is reporting a change. A value outside the list leaves the current row as
        // it is.
        const QSignalBlocker quiet(decisions_);
        if (c->Value() >= 0 && c->Value() < decisions_->count()) {
            decisions_->setCurrentRow(c->Value());
            decisions_->scrollToItem(decisions_->currentItem());
        }
        w = decisions_;
    } else if (c == &model_.lstMoves) {
        ShowMoves();
        w = moves_;
    } else if (c == &model_.picChart) {
        w = chart_;
    } else if (c == &model_.picBoard) {
        w = board_;
    }
    if (!w) return;
    w->setVisible(c->Visible());
    // A scrolled label's parent is the area's viewport, and the viewport's parent is the area,
    // hence two steps up. The area must be shown or hidden along with its label. For other widgets
    // the cast gives nullptr.
    if (w->parentWidget() != nullptr)
        if (auto* area = qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget()))
            area->setVisible(c->Visible());
    // With an empty name the widget keeps what it has, such as the key names given to the buttons
    // in the constructor.
    if (!c->Accessible().name.empty()) {
        w->setAccessibleName(Q(c->Accessible().name));
        w->setAccessibleDescription(Q(c->Accessible().description));
    }
}

// Gives nullptr for a form that is not a review. The view keeps a reference, so the form must
// outlive the dialog returned.
std::unique_ptr<QDialog> MakeReviewView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmReview*>(&form);
    if (!model) return nullptr;
    return std::make_unique<ReviewView>(*model, parent);
}

}  // namespace lodrin::qt
