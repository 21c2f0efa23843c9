// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches for the end of the desktop session: SIGTERM and SIGHUP (what a
// logout or a shutdown sends), the session manager's requests, and the
// display connection lost under the program. A signal handler only writes
// its number into a pipe; the event loop reads it and ends the session
// there, between two events, wherever the game waits.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace lodrin::qt {

class SessionWatch : public QObject {
    Q_OBJECT

public:
    // `ending` keeps the game and ends the program; `saving` keeps the game
    // for a session that may still go on.
    SessionWatch(std::function<void()> ending, std::function<void()> saving);
    ~SessionWatch() override;
    SessionWatch(const SessionWatch&) = delete;
    SessionWatch& operator=(const SessionWatch&) = delete;

    // Also ends the session when something calls exit() under the program:
    // Qt does when the display connection breaks. Once a process, for the
    // real program only.
    void CatchExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SignalArrived();

    std::function<void()> ending_;
    std::function<void()> saving_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace lodrin::qt
