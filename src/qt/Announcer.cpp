// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace lodrin::qt {

namespace {

// The announcer as assistive technology sees it: a notification.
QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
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
    // The same sentence again (a replay told twice) is told again: the name
    // does not change, the showing does.
    if (accessibleName() != text) setAccessibleName(text);
    if (isHidden()) {
        // Showing it tells the first sentence.
        show();
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace lodrin::qt
