// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SessionWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QThread>
#include <cerrno>
#include <cstdlib>

namespace lodrin::qt {

namespace {

// The pipe the handler writes to: [0] read by the event loop, [1] written.
int signalPipe[2] = {-1, -1};
struct sigaction previousTerm {};
struct sigaction previousHup {};

// The watch an exit() under the program ends the session of, if any.
SessionWatch* exitWatch = nullptr;
std::function<void()>* exitEnding = nullptr;

extern "C" void OnSignal(int signo) {
    // Only what is safe in a handler: one write, errno kept.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void OnExit() {
    // Only the window's thread runs the game, and only once.
    if (!exitEnding || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    std::function<void()>* ending = std::exchange(exitEnding, nullptr);
    (*ending)();
}

}  // namespace

SessionWatch::SessionWatch(std::function<void()> ending, std::function<void()> saving)
    : ending_(std::move(ending)), saving_(std::move(saving)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionWatch::SignalArrived);
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &previousTerm);
        ::sigaction(SIGHUP, &action, &previousHup);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session manager's save before a logout: the logout may still
        // be cancelled, so the program goes on.
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { saving_(); });
        // Its last word, and any other quit from outside: the program
        // itself never quits through the application.
        app->installEventFilter(this);
    }
}

SessionWatch::~SessionWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    if (exitWatch == this) {
        exitWatch = nullptr;
        exitEnding = nullptr;
    }
    if (notifier_) {
        ::sigaction(SIGTERM, &previousTerm, nullptr);
        ::sigaction(SIGHUP, &previousHup, nullptr);
        notifier_.reset();
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

void SessionWatch::CatchExit() {
    static const bool registered = std::atexit(OnExit) == 0;
    if (!registered) return;
    exitWatch = this;
    exitEnding = &ending_;
}

bool SessionWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        ending_();
        return true;
    }
    return false;
}

void SessionWatch::SignalArrived() {
    unsigned char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) {
    }
    // One signal is enough: the game is kept and the program ends.
    notifier_->setEnabled(false);
    ending_();
}

}  // namespace lodrin::qt
