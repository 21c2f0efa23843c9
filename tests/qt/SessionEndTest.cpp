// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the desktop session in the real window: the application object
// with the real main view, Qt platform and session watch, a SIGTERM sent to
// the program at a point of a turn, and a second start in the same folder
// that must resume the game where it stood.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/Choice.h"
#include "flow/Game.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/SessionEnd.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "platform/Platform.h"
#include "qt/MainView.h"
#include "qt/PreferencesView.h"
#include "qt/QtApp.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SessionWatch.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"
#include "store/GameRecord.h"

namespace lodrin::qt {
namespace {

namespace fs = std::filesystem;

void Click(QWidget& w) {
    const QPointF at(w.width() / 2.0, w.height() / 2.0);
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
}

void SendTerm() { ::kill(::getpid(), SIGTERM); }

// One run of the program in a folder: the window, the platform and the
// watch as the game has them, and a watcher that answers the start-up's
// boxes as a user would ("Ann", Yes, the preferences as offered) and every
// other box with its first button, unless `onBox` takes it.
struct Program {
    QtSettingsStore settings;
    QtPlatform platform{settings};
    Game game;
    MainView view;
    SessionWatch watch;
    QTimer boxes;
    QPointer<QDialog> last;
    std::vector<std::string> texts;
    std::optional<bool> doublingOffered;  // the preferences' doubling box enabled
    // Takes a box before it is answered; true when it has seen to it.
    std::function<bool(QMessageBox&)> onBox;

    // `real`: the program ends as the game does, leaving the process, and
    // an exit() under it ends the session (a child process's run).
    explicit Program(const QString& folder, bool real = false)
        : settings(folder + "/settings"),
          game(platform, settings, folder.toStdString(), folder.toStdString()),
          view(game.Main(), game, platform, folder),
          watch([this] { EndSession(game.Ctx()); }, [this] { KeepForSession(game.Ctx()); }) {
        if (real)
            watch.CatchExit();
        else
            platform.terminate = [] { throw ProgramEnded{}; };
        // The fastest speeds a user can choose: the glides still glide.
        for (const char* key : {"Ann.Dice", "Ann.Other", "Ann.Pieces"})
            settings.SaveSetting("Lodrin", "Speed", key, "1");
        platform.SetMainWindow(&view);
        game.ShowMainWindow = [this] { view.show(); };
        view.onClose = [this] { CloseProgram(game.Ctx()); };
        boxes.setInterval(2);
        QObject::connect(&boxes, &QTimer::timeout, [this] { Answer(); });
        boxes.start();
    }
    ~Program() {
        boxes.stop();
        platform.SetMainWindow(nullptr);
    }

    GameState& G() { return game.State(); }
    Context& Ctx() { return game.Ctx(); }

    void Answer() {
        QDialog* d = platform.TopDialog();
        if (!d || !d->isVisible() || d == last) return;
        last = d;
        if (auto* splash = qobject_cast<SplashView*>(d)) {
            Click(*splash->OKButton());
        } else if (auto* name = qobject_cast<UNameView*>(d)) {
            name->Combo()->setEditText(QStringLiteral("Ann"));
            Click(*name->OKButton());
        } else if (qobject_cast<PreferencesView*>(d)) {
            for (QCheckBox* b : d->findChildren<QCheckBox*>())
                if (b->text() == QStringLiteral("&Enabled")) doublingOffered = b->isEnabled();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text().remove('&') == "OK") Click(*b);
        } else if (auto* box = qobject_cast<QMessageBox*>(d)) {
            texts.push_back(box->text().toStdString());
            if (onBox && onBox(*box)) return;
            Click(*box->buttons().front());
        }
    }

    // Start-up, up to the human's first turn.
    void Start() { game.Form_Load(); }

    // Plays the human's side until its roll.
    void ToTheRoll() {
        for (int i = 0; i < 20 && Phase(Ctx()) != TurnPhase::ToRoll; ++i) {
            if (DiceRolled(Ctx()) && !Step()) break;
            if (Phase(Ctx()) == TurnPhase::MoveComplete || !DiceRolled(Ctx()))
                game.Command_Click(CommandId::cmdCommit, CommandSource::Button, 0);
        }
        ASSERT_EQ(Phase(Ctx()), TurnPhase::ToRoll);
    }
    // The human's first step of the engine's choice; false when none is left.
    bool Step() {
        const MoveList choice = ChooseHumanMove(G()).moves;
        if (choice.Count == 0) return false;
        const MoveEntry e = choice.Entry(1);
        const int die = (e.From == 0 ? 25 : e.From) - e.To;
        return PlayAllowedStep(Ctx(), e.From, e.To, e.To, die) == StepVerdict::Allowed;
    }
    // Rolls until the human has a step to take.
    void RollToAStep() {
        for (int i = 0; i < 30; ++i) {
            ToTheRoll();
            game.Command_Click(CommandId::cmdRollDice, CommandSource::Button, 0);
            if (DiceRolled(Ctx()) && ChooseHumanMove(G()).moves.Count > 0) return;
        }
        FAIL() << "no roll with a step";
    }

    // Runs the window's events until the program ends; false when it did
    // not within a few seconds.
    static bool Ended(const std::function<void()>& run = {}) {
        try {
            if (run) run();
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
};

// What the next start must show.
struct Where {
    Position board{};
    int cube = 1;
    TurnPhase phase = TurnPhase::ToRoll;
    Dice dice{};
    int steps = 0;
};

Where Now(Program& p, TurnPhase phase) {
    Where w;
    w.board = p.G().Board;
    w.cube = p.G().CubeValue;
    w.phase = phase;
    w.dice = p.G().Dice;
    w.steps = p.Ctx().input.TakenCount;
    return w;
}

class SessionEndWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        RegisterFormViews();
    }
    bool Exists(const char* ext) const {
        return fs::exists(fs::path(dir.path().toStdString()) / ("Ann" + std::string(ext)));
    }
    // The next start resumes the game as it stood.
    void ResumesAt(const Where& w) {
        Program next(dir.path());
        try {
            next.Start();
        } catch (const ProgramEnded&) {
            FAIL() << "the program ended at the start";
        }
        ASSERT_FALSE(next.texts.empty());
        EXPECT_EQ(next.texts[next.texts.size() > 1 &&
                                     next.texts[0].find("Shall we play?") != std::string::npos
                                 ? 1
                                 : 0],
                  "Let's resume the game you suspended.");
        EXPECT_EQ(next.doublingOffered, false);  // greyed while a game is resumed
        EXPECT_EQ(Phase(next.Ctx()), w.phase);
        EXPECT_TRUE(SameBoard(next.G().Board, w.board));
        EXPECT_EQ(next.G().CubeValue, w.cube);
        if (w.phase != TurnPhase::ToRoll) {
            EXPECT_EQ(next.G().Dice, w.dice);
            EXPECT_EQ(next.Ctx().input.TakenCount, w.steps);
        }
        EXPECT_FALSE(Exists(".BGS"));
        EXPECT_FALSE(Exists(".BGT"));
        // The record carries on with the one game.
        const auto record = ReadRecordFile(fs::path(dir.path().toStdString()) / "Ann.REC");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->games.size(), 1u);
        EXPECT_FALSE(record->games.back().resumedAt);
    }
};

TEST_F(SessionEndWindow, AtTheRoll) {
    Where w;
    {
        Program p(dir.path());
        p.Start();
        p.ToTheRoll();
        w = Now(p, TurnPhase::ToRoll);
        EXPECT_TRUE(Program::Ended(SendTerm));
    }
    EXPECT_TRUE(Exists(".BGS"));
    EXPECT_FALSE(Exists(".BGT"));
    ResumesAt(w);
}

TEST_F(SessionEndWindow, DuringTheHumansMoveWithOneStepTaken) {
    Where w;
    {
        Program p(dir.path());
        p.Start();
        p.RollToAStep();
        ASSERT_TRUE(p.Step());
        w = Now(p, TurnPhase::Stepping);
        if (Phase(p.Ctx()) == TurnPhase::MoveComplete) w.phase = TurnPhase::MoveComplete;
        EXPECT_TRUE(Program::Ended(SendTerm));
    }
    EXPECT_TRUE(Exists(".BGT"));
    ResumesAt(w);
}

TEST_F(SessionEndWindow, DuringTheComputersGlide) {
    Where w;
    {
        Program p(dir.path());
        p.Start();
        p.RollToAStep();
        while (p.Step()) {
        }
        // Once a piece of the computer's move has landed, the rest still to
        // glide: the game keeps the board after the whole move.
        bool sent = false;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const GameState& g = p.G();
            if (sent || Phase(p.Ctx()) != TurnPhase::ComputersTurn ||
                p.Ctx().marks.computerMove != TurnMarks::ComputerMove::Chosen ||
                g.MoveList.Count < 2 || SameBoard(g.Board, g.SavedBoard))
                return;
            Position after = g.SavedBoard;
            for (int k = 1; k <= g.MoveList.Count; ++k)
                ApplyStepOn(after, Computer, g.MoveList.Entry(k).From, g.MoveList.Entry(k).To);
            if (SameBoard(g.Board, after)) return;  // the whole move has landed
            w.board = after;
            w.cube = g.CubeValue;
            sent = true;
            SendTerm();
        });
        watch.start();
        EXPECT_TRUE(Program::Ended(
            [&] { p.game.Command_Click(CommandId::cmdCommit, CommandSource::Button, 0); }));
        ASSERT_TRUE(sent) << "no glide of two steps or more";
    }
    EXPECT_FALSE(Exists(".BGT"));
    ResumesAt(w);
}

TEST_F(SessionEndWindow, WithABoxOpen) {
    Where w;
    {
        Program p(dir.path());
        p.Start();
        p.RollToAStep();
        ASSERT_TRUE(p.Step());
        w = Now(p, Phase(p.Ctx()));
        // The scores box over the game, then the signal.
        p.onBox = [](QMessageBox& box) {
            if (box.windowTitle() != QStringLiteral("Scores")) return false;
            SendTerm();
            return true;
        };
        EXPECT_TRUE(Program::Ended(
            [&] { p.game.Command_Click(CommandId::mnuDisplay, CommandSource::Menu, 0); }));
    }
    ResumesAt(w);
}

// A logout cancelled after the session manager's save: the game goes on,
// and what was kept goes as soon as the game moves on, or when the window is
// closed.
TEST_F(SessionEndWindow, ACancelledLogout) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "rolled");
        Program p(dir.path());
        p.Start();
        p.ToTheRoll();
        KeepForSession(p.Ctx());
        EXPECT_TRUE(Exists(".BGS"));
        if (close) {
            EXPECT_TRUE(Program::Ended([&] { p.view.close(); }));
        } else {
            p.game.Command_Click(CommandId::cmdRollDice, CommandSource::Button, 0);
            EXPECT_NE(Phase(p.Ctx()), TurnPhase::ToRoll);
        }
        EXPECT_FALSE(Exists(".BGS"));
        EXPECT_FALSE(Exists(".BGT"));
        if (!close) {
            EXPECT_TRUE(Program::Ended([&] { p.view.close(); }));
        }
    }
    // The next start begins a new game.
    Program next(dir.path());
    next.Start();
    for (const std::string& text : next.texts)
        EXPECT_EQ(text.find("resume"), std::string::npos) << text;
}

// The program as its own process on a display of its own: the session ends
// by SIGTERM or by the X server going away under it, which Qt meets by
// calling exit(). The child is this test program, run for
// SessionEndChild.Run with the folder, the point and the display in its
// environment.

// Starts a program; its standard output goes to `out` when that is not -1.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            int out = -1) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    std::vector<char*> envp;
    for (const std::string& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out != -1) posix_spawn_file_actions_adddup2(&actions, out, 3);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for a process to end, at most `ms`; its wait status, or nullopt.
std::optional<int> WaitFor(pid_t pid, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        ::usleep(10000);
    }
    return std::nullopt;
}

// A virtual X server on a free display, ended with the test.
struct XServer {
    pid_t pid = -1;
    std::string display;
    XServer() {
        // From LODRIN_XVFB_FROM on when it is given (the displays shared out
        // to this run; a server another test took first is passed by),
        // else the first free display the server finds.
        const char* from = std::getenv("LODRIN_XVFB_FROM");
        if (!from) {
            Start({});
            return;
        }
        for (int n = std::atoi(from), last = n + 8; n <= last && display.empty(); ++n) {
            // Built by appending: GCC 12 warns falsely of an overlap in "a" + b.
            std::string lock = "/tmp/.X";
            lock += std::to_string(n);
            lock += "-lock";
            if (fs::exists(lock)) continue;
            std::string number = ":";
            number += std::to_string(n);
            Start(number);
        }
    }
    void Start(const std::string& number) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", "3",  "-screen", "0",
                                         "1280x1024x24",  "-nolisten",  "tcp"};
        if (!number.empty()) args.insert(args.begin() + 1, number);
        pid = Spawn(args, {}, fds[1]);
        ::close(fds[1]);
        char buf[16] = {};
        std::string written;
        // The server writes its display's number once it takes clients.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
            written.append(buf, static_cast<std::size_t>(n));
            if (written.find('\n') != std::string::npos) break;
        }
        ::close(fds[0]);
        if (!written.empty() && written.back() == '\n')
            display = ":" + written.substr(0, written.size() - 1);
        else
            Kill();
    }
    ~XServer() { Kill(); }
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            WaitFor(pid, 5000);
            pid = -1;
        }
    }
};

// The child's part: plays to the human's first step and says where the game
// stands in the file LODRIN_SESSION_READY, then waits for its end.
TEST(SessionEndChild, Run) {
    const char* folder = std::getenv("LODRIN_SESSION_FOLDER");
    const char* ready = std::getenv("LODRIN_SESSION_READY");
    if (!folder || !ready) GTEST_SKIP() << "run by SessionEndProcess";
    RegisterFormViews();
    Program p(QString::fromLocal8Bit(folder), true);
    p.Start();
    p.RollToAStep();
    ASSERT_TRUE(p.Step());
    {
        std::ofstream out(std::string(ready) + ".part");
        const GameState& g = p.G();
        out << static_cast<int>(Phase(p.Ctx())) << ' ' << g.Dice(1) << ' ' << g.Dice(2) << ' '
            << p.Ctx().input.TakenCount << ' ' << g.CubeValue;
        for (int i = 1; i <= 24; ++i)
            out << ' ' << g.Board.Pt(i).Count * (g.Board.Pt(i).Owner == Computer ? -1 : 1);
        for (int side : {Computer, Human})
            out << ' ' << g.Board.Bar[side].Count << ' ' << g.Board.Off[side].Count;
    }
    fs::rename(std::string(ready) + ".part", ready);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::_Exit(3);  // never ended
}

class SessionEndProcess : public SessionEndWindow,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(SessionEndProcess, EndsAndTheNextStartResumes) {
    const std::string how = GetParam();
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    XServer x;
    ASSERT_FALSE(x.display.empty()) << "no X server";
    const std::string ready = dir.filePath("ready").toStdString();
    const pid_t child = Spawn(
        {"/proc/self/exe", "--gtest_filter=SessionEndChild.Run"},
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display,
         "LODRIN_SESSION_FOLDER=" + dir.path().toStdString(), "LODRIN_SESSION_READY=" + ready});
    ASSERT_GT(child, 0);
    QElapsedTimer t;
    t.start();
    while (!fs::exists(ready) && t.elapsed() < 30000) ::usleep(20000);
    ASSERT_TRUE(fs::exists(ready)) << "the child did not reach its step";
    Where w;
    {
        std::ifstream in(ready);
        int phase = 0, d1 = 0, d2 = 0;
        in >> phase >> d1 >> d2 >> w.steps >> w.cube;
        w.phase = static_cast<TurnPhase>(phase);
        w.dice(1) = static_cast<std::int16_t>(d1);
        w.dice(2) = static_cast<std::int16_t>(d2);
        w.board = StartingPosition();
        for (int i = 1; i <= 24; ++i) {
            int c = 0;
            in >> c;
            w.board.Pt(i) = {static_cast<std::int16_t>(c < 0 ? -c : c), c < 0 ? Computer : Human};
        }
        for (int side : {Computer, Human}) {
            int bar = 0, off = 0;
            in >> bar >> off;
            w.board.Bar[side].Count = static_cast<std::int16_t>(bar);
            w.board.Off[side].Count = static_cast<std::int16_t>(off);
        }
        ASSERT_TRUE(in) << "the child's note cannot be read";
    }
    if (how == std::string("SIGTERM"))
        ::kill(child, SIGTERM);
    else
        x.Kill();
    const std::optional<int> status = WaitFor(child, 10000);
    if (!status) ::kill(child, SIGKILL);
    ASSERT_TRUE(status) << "the program did not end";
    // Ended through the program's own end, not by the signal or exit(1).
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(Exists(".BGS"));
    EXPECT_TRUE(Exists(".BGT"));
    ResumesAt(w);
}

INSTANTIATE_TEST_SUITE_P(Ways, SessionEndProcess, ::testing::Values("SIGTERM", "DisplayLost"));

}  // namespace
}  // namespace lodrin::qt
