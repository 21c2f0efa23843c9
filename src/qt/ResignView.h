// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the resignation dialog: shows frmResign and forwards the
// user's choices to it; Esc and the close box are its Cancel.

#include <QDialog>
#include <map>
#include <memory>

namespace lodrin {
class Control;
class Form;
class frmResign;
}  // namespace lodrin

namespace lodrin::qt {

class ResignView : public QDialog {
    Q_OBJECT

public:
    ResignView(lodrin::frmResign& model, QWidget* parent);
    ~ResignView() override;

    QWidget* WidgetOf(const lodrin::Control& c) const;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SyncAll();

    lodrin::frmResign& model_;
    std::map<const lodrin::Control*, QWidget*> widgets_;
};

std::unique_ptr<QDialog> MakeResignView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
