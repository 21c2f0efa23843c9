// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/HintView.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "qt/FormViews.h"
#include "qt/UNameView.h"
#include "ui/frmHint.h"

namespace lodrin::qt {

namespace {

// Shows the hint model as a heading, a list of moves and two buttons, all filled once in the
// constructor; no listener is set, so later changes in the model are not shown. The chosen row is
// passed to the model as it changes, so the model already knows the move when Play calls it. Play
// then ends the dialog as accepted, Close as rejected.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rounds to the nearest pixel: 100 twips at 15 per pixel are 6.67, so 7.
int Px(int twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

}  // namespace

HintView::HintView(lodrin::frmHint& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model) {
    using lodrin::frmHint;
    const double tpp = DialogTwipsPerPixel(parent);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    setFixedSize(Px(frmHint::FormWidth, tpp), Px(frmHint::FormHeight, tpp));

    heading_ = new QLabel(Q(model_.lblHeading.Text()), this);
    heading_->setWordWrap(true);
    heading_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PlaceAt(*heading_, model_.lblHeading, tpp);

    list_ = new QListWidget(this);
    // pixelSize() is -1 for a font sized in points, hence the test below. At 11 pixels the rows
    // get 11 * 17 / 20 = 9, as integer division drops the rest.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A little smaller than the dialog's text, whichever way its size was
    // given, so that a row of figures fits the list's width.
    if (font().pixelSize() > 0)
        fixed.setPixelSize(std::max(1, font().pixelSize() * 17 / 20));
    else
        fixed.setPointSizeF(font().pointSizeF() * 0.85);
    list_->setFont(fixed);
    for (const std::string& row : model_.Rows()) list_->addItem(Q(row));
    list_->setAccessibleName(QStringLiteral("Moves"));
    PlaceAt(*list_, model_.lstMoves, tpp);
    list_->setVisible(model_.lstMoves.Visible());
    // Set before the connection below, so the model's own choice is not reported back to it.
    if (list_->count() > 0) list_->setCurrentRow(model_.Selected());
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { model_.lstMoves_Select(row); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { Play(); });

    play_ = new QPushButton(Q(model_.cmdPlay.Text()), this);
    PlaceAt(*play_, model_.cmdPlay, tpp);
    play_->setVisible(model_.cmdPlay.Visible());
    connect(play_, &QPushButton::clicked, this, [this] { Play(); });
    close_ = new QPushButton(Q(model_.cmdClose.Text()), this);
    PlaceAt(*close_, model_.cmdClose, tpp);
    connect(close_, &QPushButton::clicked, this, [this] {
        model_.cmdClose_Click();
        reject();
    });
    // Without Play, Enter and the first focus belong to Close.
    if (model_.cmdPlay.Visible()) {
        play_->setDefault(true);
        list_->setFocus();
    } else {
        close_->setDefault(true);
        close_->setFocus();
    }
}

HintView::~HintView() = default;

void HintView::Play() {
    // The model acts before accept() ends the modal loop, so its result is there when the caller
    // goes on.
    model_.cmdPlay_Click();
    accept();
}

std::unique_ptr<QDialog> MakeHintView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmHint*>(&form);
    if (!model) return nullptr;
    return std::make_unique<HintView>(*model, parent);
}

// The name is the key FindFormView looks up, so it must match the form's name exactly.
void RegisterHintView() { RegisterFormView("frmHint", &MakeHintView); }

}  // namespace lodrin::qt
