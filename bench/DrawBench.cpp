// SPDX-License-Identifier: GPL-3.0-or-later
// The board drawn and shown under the offscreen platform: a full redraw of a
// mid-game board, the change of one piece, the whole window's repaint with
// nothing redrawn (as when it is uncovered) and one frame of a piece gliding
// over the window, each at 100 % and 200 % and each timed beside a
// one-colour fill of a window of the same size in the same run. The reported time is the board's;
// the counters give the fill's time and the ratio of the two.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "qt/BoardScene.h"

namespace {

using lodrin::qt::BoardScene;
using Clock = std::chrono::steady_clock;

// A window that paints itself in one colour.
class FillWidget : public QWidget {
public:
    FillWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(200, 180, 160));
    }
};

bool Exposed(QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

// Paints what was marked for painting, as the event loop would next.
void PaintPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

template <typename Change>
void Measure(benchmark::State& state, Change change) {
    BoardScene scene(static_cast<int>(state.range(0)));
    scene.view->show();
    scene.DrawAll();
    QWidget* client = scene.view->Client();
    client->repaint();
    FillWidget fill;
    fill.resize(client->size());
    fill.show();
    // Both windows must be on the screen before they paint.
    for (int i = 0; i < 50 && !(Exposed(*scene.view) && Exposed(fill)); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    if (!Exposed(*scene.view) || !Exposed(fill)) {
        state.SkipWithError("the windows were not exposed");
        return;
    }
    client->repaint();
    fill.repaint();
    double boardSeconds = 0, fillSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        change(scene);
        PaintPending();
        const auto t1 = Clock::now();
        fill.update();
        PaintPending();
        const auto t2 = Clock::now();
        const double board = std::chrono::duration<double>(t1 - t0).count();
        boardSeconds += board;
        fillSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(board);
        // What else the frame posted (the event loop takes it between
        // frames), so that the queue does not grow over the run.
        QCoreApplication::sendPostedEvents();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["board_us"] = boardSeconds / n * 1e6;
    state.counters["fill_us"] = fillSeconds / n * 1e6;
    state.counters["ratio"] = fillSeconds > 0 ? boardSeconds / fillSeconds : 0;
    state.SetLabel(std::to_string(client->width()) + "x" + std::to_string(client->height()));
}

void BM_BoardFullRedraw(benchmark::State& state) {
    Measure(state, [](BoardScene& s) { s.DrawAll(); });
}
BENCHMARK(BM_BoardFullRedraw)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BoardOnePieceChange(benchmark::State& state) {
    Measure(state, [](BoardScene& s) { s.MoveOnePiece(); });
}
BENCHMARK(BM_BoardOnePieceChange)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WindowRepaint(benchmark::State& state) {
    Measure(state, [](BoardScene& s) { s.view->Client()->update(); });
}
BENCHMARK(BM_WindowRepaint)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GlideFrame(benchmark::State& state) {
    Measure(state, [](BoardScene& s) { s.GlideFrame(); });
}
BENCHMARK(BM_GlideFrame)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
