// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace lodrin::qt {

namespace {

// The announcer as assistive technology sees it: a notification whose name
// is the last sentence.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->Sentence();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&AnnouncerFactory);
        return true;
    }();
    (void)installed;
    // It draws nothing and takes nothing: a point of the window that is
    // there for assistive technology alone.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    // Hidden until the first sentence: a notification shown with the window
    // would be read out with nothing to say.
    hide();
}

void Announcer::Announce(const QString& text) {
    sentence_ = text;
    if (isHidden()) {
        // Showing it tells the first sentence.
        show();
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace lodrin::qt
