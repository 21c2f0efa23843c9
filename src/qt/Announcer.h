// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the game tells a screen reader a sentence that no text on the screen
// holds (the computer's roll and move): an accessible notification in the
// main window. Qt before 6.8 has no announcement of its own, and Orca speaks
// neither a name nor a text that changes away from the focus; what it does
// speak, wherever the focus is, is a notification that shows, with its name.
// So each sentence becomes the name of this one notification, and the
// notification is told as showing: the screen reader speaks "notification"
// and the sentence. The name is told as changed first, or a client of the
// accessibility bus (which keeps the names it has read) would speak the one
// before. The object keeps the last sentence, for a screen reader that
// looks at it later.

#include <QString>
#include <QWidget>

namespace lodrin::qt {

class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    // Tells the sentence.
    void Announce(const QString& text);
    // The last sentence told, empty before the first.
    QString Sentence() const { return accessibleName(); }
};

}  // namespace lodrin::qt
