// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ToolbarDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace lodrin::qt {

// Lets the user order, show and hide toolbar buttons while working on its own copy of the layout.
// The list is a picture of layout_: row n stands for slot n, so a move or a reset changes layout_
// first, then rebuilds the rows through Fill and hands the whole layout to the callback through
// Report. Ticking a box runs the other way, from the row into layout_, and needs no rebuild. The
// flag filling_ keeps rows under construction from being taken for user clicks.
ToolbarDialog::ToolbarDialog(const Entries& entries, const lodrin::ToolbarLayout& layout,
                             std::function<void(const lodrin::ToolbarLayout&)> changed,
                             QWidget* parent)
    : QDialog(parent), entries_(entries), layout_(layout), changed_(std::move(changed)) {
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(QStringLiteral("&Toolbar buttons (ticked ones are shown):"), this);
    list_ = new QListWidget(this);
    list_->setIconSize(QSize(24, 24));
    label->setBuddy(list_);

    up_ = new QPushButton(QStringLiteral("Move &Up"), this);
    down_ = new QPushButton(QStringLiteral("Move &Down"), this);
    auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(up_);
    side->addWidget(down_);
    side->addSpacing(12);
    side->addWidget(reset);
    side->addStretch(1);
    side->addWidget(close);

    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(side);

    auto* top = new QVBoxLayout(this);
    top->addWidget(label);
    top->addLayout(body);

    connect(up_, &QPushButton::clicked, this, &ToolbarDialog::MoveUp);
    connect(down_, &QPushButton::clicked, this, &ToolbarDialog::MoveDown);
    connect(reset, &QPushButton::clicked, this, &ToolbarDialog::Reset);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ItemToggled(list_->row(item)); });
    connect(list_, &QListWidget::currentRowChanged, this, &ToolbarDialog::UpdateButtons);

    // The first fill finds no current row and selects none, so row 0 is selected afterwards; that
    // leaves Move Up disabled and Move Down enabled.
    Fill();
    list_->setCurrentRow(0);
    resize(340, 380);
}

void ToolbarDialog::Fill() {
    // Each item joins the list on construction, so setting its icon, flags and check state emits
    // itemChanged. Without the flag, ItemToggled would treat those as edits.
    filling_ = true;
    // Read before clear(), which drops the current row.
    const int current = list_->currentRow();
    list_->clear();
    for (const lodrin::ToolbarSlot& slot : layout_) {
        const Entry& e = entries_[static_cast<std::size_t>(slot.position)];
        auto* item = new QListWidgetItem(
            e.description.isEmpty() ? QStringLiteral("Separator") : e.description, list_);
        item->setIcon(e.icon);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(slot.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (current >= 0) list_->setCurrentRow(current);
    filling_ = false;
    UpdateButtons();
}

void ToolbarDialog::ItemToggled(int row) {
    // The 13 slots have rows 0 to 12.
    if (filling_ || row < 0 || row >= 13) return;
    const bool visible = list_->item(row)->checkState() == Qt::Checked;
    // itemChanged fires for more than the check box, so an unchanged tick is not reported.
    if (layout_[static_cast<std::size_t>(row)].visible == visible) return;
    layout_[static_cast<std::size_t>(row)].visible = visible;
    Report();
}

void ToolbarDialog::MoveUp() {
    const int row = list_->currentRow();
    if (row <= 0) return;
    std::swap(layout_[static_cast<std::size_t>(row)], layout_[static_cast<std::size_t>(row - 1)]);
    // Selecting the new row before Fill makes the selection follow the moved entry, because Fill
    // restores whichever row is current.
    list_->setCurrentRow(row - 1);
    Fill();
    Report();
}

void ToolbarDialog::MoveDown() {
    const int row = list_->currentRow();
    if (row < 0 || row >= 12) return;
    std::swap(layout_[static_cast<std::size_t>(row)], layout_[static_cast<std::size_t>(row + 1)]);
    list_->setCurrentRow(row + 1);
    Fill();
    Report();
}

void ToolbarDialog::Reset() {
    // A layout already at its default causes no report.
    if (layout_ == lodrin::DefaultToolbarLayout()) return;
    layout_ = lodrin::DefaultToolbarLayout();
    Fill();
    Report();
}

void ToolbarDialog::Report() {
    if (changed_) changed_(layout_);
}

void ToolbarDialog::UpdateButtons() {
    const int row = list_->currentRow();
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row < 12);
}

}  // namespace lodrin::qt
