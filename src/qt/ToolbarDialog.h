// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's customise dialog: each entry with its picture and
// description, shown or hidden by its check box, moved up or down, and the
// whole layout reset. Every change is reported at once.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>
#include <functional>

#include "ui/ToolbarLayout.h"

class QListWidget;
class QPushButton;

namespace lodrin::qt {

class ToolbarDialog : public QDialog {
    Q_OBJECT

public:
    struct Entry {
        QString description;  // empty for a separator
        QIcon icon;
    };
    // Entries by position 1 to 13 (index 0 unused).
    using Entries = std::array<Entry, 14>;

    ToolbarDialog(const Entries& entries, const lodrin::ToolbarLayout& layout,
                  std::function<void(const lodrin::ToolbarLayout&)> changed,
                  QWidget* parent = nullptr);

    lodrin::ToolbarLayout Layout() const { return layout_; }

    // The buttons, for a keyboard or a test.
    QListWidget* List() const { return list_; }
    void MoveUp();
    void MoveDown();
    void Reset();

private:
    void Fill();
    void ItemToggled(int row);
    void Report();
    void UpdateButtons();

    Entries entries_;
    lodrin::ToolbarLayout layout_;
    std::function<void(const lodrin::ToolbarLayout&)> changed_;
    QListWidget* list_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    bool filling_ = false;
};

}  // namespace lodrin::qt
