// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "qt/FormViews.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "qt/SmallViews.h"
#include "support/Fakes.h"
#include "ui/Form.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"
#include "ui/frmPipCount.h"

namespace lodrin::qt {
namespace {

// Runs `act` on the modal dialog as soon as it is up.
void WhenDialogShows(QtPlatform& platform, std::function<void(QDialog&)> act) {
    // The timer has no parent because it must outlive this function, which returns before the
    // dialog exists. It polls until a visible dialog turns up, so arm it directly before the call
    // that opens one; `platform` is held by reference and must live that long.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &platform, act] {
        QDialog* d = platform.TopDialog();
        if (!d || !d->isVisible()) return;
        // Stop before acting: `act` may run events itself, and another tick would then answer
        // twice. The timer is inside its own signal here, so it can only be deleted later.
        poll->stop();
        poll->deleteLater();
        act(*d);
    });
    poll->start();
}

// The events go straight to the focused child, or to `target` when none has focus, so no active
// window is needed. sendEvent delivers at once: whatever the press sets off has run before the
// release is sent.
void PressKey(QWidget& target, int key, const QString& text = {}) {
    QWidget* to = target.focusWidget() ? target.focusWidget() : &target;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

class QtPlatformTest : public ::testing::Test {
protected:
    // Declared before `platform`, which is built on it and must be destroyed first.
    test::FakeSettings settings;
    QtPlatform platform{settings};

    void SetUp() override {
        // The throw unwinds out of whatever call was blocked, so the test process goes on.
        platform.terminate = [] { throw ProgramEnded{}; };
    }

    // Arms the key first, since MessageBox gives control back only once the box is answered.
    MsgAnswer AnswerWith(MsgButtons buttons, int key, const QString& text = {}) {
        WhenDialogShows(platform, [key, text](QDialog& d) { PressKey(d, key, text); });
        return platform.MessageBox("Shall we play?", "", MsgIcon::Question, buttons);
    }
};

// Escape means No where there is a No, but OK in a box that offers nothing else; Return takes Yes
// or OK.
TEST_F(QtPlatformTest, AKeyboardAnswersEveryMessageBox) {
    const struct {
        MsgButtons buttons;
        int key;
        const char* text;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::YesNo, Qt::Key_Return, "\r", MsgAnswer::Yes},
        {MsgButtons::YesNo, Qt::Key_Escape, "", MsgAnswer::No},
        {MsgButtons::YesNo, Qt::Key_N, "n", MsgAnswer::No},
        {MsgButtons::YesNo, Qt::Key_Y, "y", MsgAnswer::Yes},
        {MsgButtons::OK, Qt::Key_Return, "\r", MsgAnswer::OK},
        {MsgButtons::OK, Qt::Key_Escape, "", MsgAnswer::OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerWith(c.buttons, c.key, QString::fromLatin1(c.text)), c.answer)
            << "key " << c.key;
        // A box still listed here would be taken for the next round's dialog.
        EXPECT_EQ(platform.TopDialog(), nullptr);
    }
}

TEST_F(QtPlatformTest, MessageBoxShowsItsTextTitleAndIcon) {
    const struct {
        MsgIcon icon;
        QMessageBox::Icon shown;
    } icons[] = {{MsgIcon::None, QMessageBox::NoIcon},
                 {MsgIcon::Information, QMessageBox::Information},
                 {MsgIcon::Warning, QMessageBox::Warning},
                 {MsgIcon::Question, QMessageBox::Question},
                 {MsgIcon::Error, QMessageBox::Critical}};
    for (const auto& c : icons) {
        // Copied out while the box is up, because the dialog is gone once MessageBox returns.
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenDialogShows(platform, [&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            PressKey(d, Qt::Key_Return, "\r");
        });
        // The empty title must turn into "Lodrin", while the line break and the tag must reach the
        // box unchanged.
        platform.MessageBox("Maybe another time, then.\nGoodbye! <b>", "", c.icon, MsgButtons::OK);
        EXPECT_EQ(title, "Lodrin");
        EXPECT_EQ(text, "Maybe another time, then.\nGoodbye! <b>");
        EXPECT_EQ(icon, c.shown);
    }
    QString title;
    WhenDialogShows(platform, [&](QDialog& d) {
        title = d.windowTitle();
        PressKey(d, Qt::Key_Return, "\r");
    });
    platform.MessageBox("Double declined.", "Lodrin [Double Stakes]", MsgIcon::Warning,
                        MsgButtons::OK);
    EXPECT_EQ(title, "Lodrin [Double Stakes]");
}

// Cancel gives nullopt, which a caller can tell apart from an accepted empty text.
TEST_F(QtPlatformTest, InputBoxGivesTheTextOrNothingOnCancel) {
    WhenDialogShows(platform, [](QDialog& d) {
        auto& box = static_cast<QInputDialog&>(d);
        EXPECT_EQ(box.labelText(), "Enter dice(1) amount");
        EXPECT_EQ(box.textValue(), "3");
        // Replaces the preset "3", so the result shows that the edited text is returned and not
        // the default.
        box.setTextValue("5");
        PressKey(d, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(platform.InputBox("Enter dice(1) amount", "Lodrin", "3"), "5");

    WhenDialogShows(platform, [](QDialog& d) { PressKey(d, Qt::Key_Escape); });
    EXPECT_EQ(platform.InputBox("Enter dice(2) amount", "", ""), std::nullopt);
}

// A box asked for at a place opens there, moved back onto the screen as far
// as it would reach past the screen's edge.
TEST_F(QtPlatformTest, InputBoxAtOpensAtItsPlaceOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint opened;
    QSize size;
    const auto note = [&](QDialog& d) {
        opened = d.frameGeometry().topLeft();
        size = d.frameGeometry().size();
        PressKey(d, Qt::Key_Escape);
    };
    WhenDialogShows(platform, note);
    platform.InputBoxAt("Your move:", "Lodrin", "", {room.left() + 30, room.top() + 40},
                        InputTextSelected);
    EXPECT_EQ(opened, room.topLeft() + QPoint(30, 40));

    WhenDialogShows(platform, note);
    platform.InputBoxAt("Your move:", "Lodrin", "", {room.right() - 5, room.bottom() - 5},
                        InputTextSelected);
    EXPECT_EQ(opened, QPoint(room.right() + 1 - size.width(), room.bottom() + 1 - size.height()));
}

// A box asked again with the text typed before keeps it whole, the cursor
// at the character asked for (counted in the text's bytes), nothing
// selected; without a cursor the whole text is selected, ready to be typed
// over.
TEST_F(QtPlatformTest, InputBoxAtPutsTheCursorWhereAsked) {
    struct Case {
        std::string text;
        std::size_t cursor;
        int position;  // in characters
    };
    const Case cases[] = {
        {"13/9 6/4", 5, 5},
        {"13/9 6/4", 0, 0},
        {"é 6/4", 3, 2},  // after a two-byte letter
        {"8/5", 99, 3},   // past the end: at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.cursor));
        int position = -1;
        bool selected = true;
        QString shown;
        WhenDialogShows(platform, [&](QDialog& d) {
            auto* line = d.findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            shown = line->text();
            position = line->cursorPosition();
            selected = line->hasSelectedText();
            PressKey(d, Qt::Key_Return, "\r");
        });
        EXPECT_EQ(platform.InputBoxAt("Your move:", "Lodrin", c.text, {0, 0}, c.cursor), c.text);
        EXPECT_EQ(shown, QString::fromStdString(c.text));
        EXPECT_EQ(position, c.position);
        EXPECT_FALSE(selected);
    }
    bool selected = false;
    WhenDialogShows(platform, [&](QDialog& d) {
        selected = d.findChild<QLineEdit*>()->selectedText() == "24/18";
        PressKey(d, Qt::Key_Escape);
    });
    platform.InputBoxAt("Your move:", "Lodrin", "24/18", {0, 0}, InputTextSelected);
    EXPECT_TRUE(selected);
}

// The save box opens in the folder of the name it suggests, and the name the
// player types is the file written, in the folder the box shows, whatever
// characters it holds: quotes, wildcards, a shell's signs, letters beyond
// ASCII. A name without an ending gets ".mat".
TEST_F(QtPlatformTest, SaveFileNameGivesTheNameAsTyped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Matches")));
    const QString folder = dir.path() + QStringLiteral("/Matches");
    struct Case {
        QString typed;
        QString written;  // in the folder
    };
    const Case cases[] = {
        {QStringLiteral("we\"ird *?[]$(x) é ☃.mat"), QStringLiteral("we\"ird *?[]$(x) é ☃.mat")},
        {QStringLiteral("\"a\" \"b\".mat"), QStringLiteral("\"a\" \"b\".mat")},
        {QStringLiteral("Ann"), QStringLiteral("Ann.mat")},
        {QStringLiteral("*.mat"), QStringLiteral("*.mat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString shownFolder;
        WhenDialogShows(platform, [&](QDialog& d) {
            auto& box = static_cast<QFileDialog&>(d);
            shownFolder = box.directory().absolutePath();
            auto* line = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(line, nullptr);
            line->selectAll();
            for (const QChar ch : c.typed) PressKey(*line, Qt::Key_unknown, QString(ch));
            PressKey(*line, Qt::Key_Return, QStringLiteral("\r"));
            // A box that did not take the name is closed here.
            QTimer::singleShot(200, &d, [&d] { d.reject(); });
        });
        const auto name = platform.SaveFileName(
            "Export games", (folder + QStringLiteral("/Ann games.mat")).toStdString());
        EXPECT_EQ(shownFolder, folder);
        ASSERT_TRUE(name);
        EXPECT_EQ(*name, (folder + QStringLiteral("/") + c.written).toStdString());
    }
    // A file there already is replaced only when the player says so, and
    // the question names the file typed.
    for (const bool replace : {true, false}) {
        QFile existing(folder + QStringLiteral("/we\"ird.mat"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        QString asked;
        WhenDialogShows(platform, [&](QDialog& d) {
            auto* line = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(line, nullptr);
            line->setText(QStringLiteral("we\"ird"));
            WhenDialogShows(platform, [&](QDialog& question) {
                asked = static_cast<QMessageBox&>(question).text();
                const QString answer = replace ? QStringLiteral("&Yes") : QStringLiteral("&No");
                for (auto* button : question.findChildren<QPushButton*>())
                    if (button->text() == answer) button->click();
                // Asked again: cancelled.
                if (!replace)
                    WhenDialogShows(platform,
                                    [](QDialog& again) { PressKey(again, Qt::Key_Escape); });
            });
            PressKey(*line, Qt::Key_Return, QStringLiteral("\r"));
        });
        const auto name = platform.SaveFileName(
            "Export games", (folder + QStringLiteral("/Ann games.mat")).toStdString());
        EXPECT_EQ(asked, QStringLiteral("we\"ird.mat already exists.\nDo you want to replace it?"));
        if (replace) {
            EXPECT_EQ(name, (folder + QStringLiteral("/we\"ird.mat")).toStdString());
        } else {
            EXPECT_EQ(name, std::nullopt);
        }
    }
}

TEST_F(QtPlatformTest, PasswordBoxHidesTheTyping) {
    WhenDialogShows(platform, [](QDialog& d) {
        auto& box = static_cast<QInputDialog&>(d);
        EXPECT_EQ(box.labelText(), "Enter the development password");
        EXPECT_EQ(box.windowTitle(), "Lodrin");
        EXPECT_EQ(box.textEchoMode(), QLineEdit::Password);
        EXPECT_EQ(box.textValue(), "");
        box.setTextValue("plumex");
        PressKey(d, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(platform.PasswordBox("Enter the development password", "Lodrin"), "plumex");
    // The ordinary box shows what is typed.
    WhenDialogShows(platform, [](QDialog& d) {
        // Also shows that the password mode does not carry over from the box before.
        EXPECT_EQ(static_cast<QInputDialog&>(d).textEchoMode(), QLineEdit::Normal);
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(platform.InputBox("Enter dice(1) amount", "Lodrin", ""), std::nullopt);
}

TEST_F(QtPlatformTest, ShowModalFindsTheFormsViewByName) {
    Form form("frmSample", "Sample");
    Control answer(form, "txtAnswer", ControlKind::TextBox);
    // The view is looked up by the name the form was built with. Its factory returns the dialog,
    // and the line edit belongs to that dialog as its child.
    RegisterFormView("frmSample", [](Form& f, QWidget* parent) {
        auto dialog = std::make_unique<QDialog>(parent);
        auto* edit = new QLineEdit(dialog.get());
        // The lambda keeps the raw dialog pointer because the unique_ptr is moved out on return.
        // The text is written to the form before accept(), so `answer` holds it when ShowModal
        // comes back.
        QObject::connect(edit, &QLineEdit::returnPressed, dialog.get(),
                         [&f, edit, d = dialog.get()] {
                             f.Find("txtAnswer")->SetText(edit->text().toStdString());
                             d->accept();
                         });
        edit->setFocus();
        return dialog;
    });
    WhenDialogShows(platform, [](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>();
        edit->setText("Ann");
        PressKey(*edit, Qt::Key_Return, "\r");
    });
    platform.ShowModal(form);
    EXPECT_EQ(answer.Text(), "Ann");

    Form unknown("frmNobody");
    platform.ShowModal(unknown);  // no view: nothing to show, nothing waits
    EXPECT_EQ(platform.TopDialog(), nullptr);
}

TEST_F(QtPlatformTest, PauseKeepsEventsRunningAndEndsOnTime) {
    bool ran = false;
    // Can only run if Pause handles events while it waits.
    QTimer::singleShot(5, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    platform.Pause(60);
    EXPECT_TRUE(ran);
    EXPECT_GE(clock.elapsed(), 55);
    EXPECT_EQ(platform.PauseDepth(), 0);
}

TEST_F(QtPlatformTest, APauseInsideAPauseEndsBothAtItsTick) {
    // A short pause started inside a long one: both end when it ends.
    QElapsedTimer clock;
    clock.start();
    qint64 innerEnd = -1;
    int depthInside = 0;
    // Starts about 20 ms into the long pause, when only that one is counted, so the depth reads 1.
    // The inner 30 ms end near 50, and the outer must end then too instead of running to 3000.
    QTimer::singleShot(20, [&] {
        depthInside = platform.PauseDepth();
        platform.Pause(30);
        innerEnd = clock.elapsed();
    });
    platform.Pause(3000);
    const qint64 outerEnd = clock.elapsed();
    EXPECT_EQ(depthInside, 1);
    EXPECT_GE(innerEnd, 45);
    EXPECT_LT(outerEnd, 1500);
    EXPECT_GE(outerEnd, innerEnd);

    // A long pause inside a short one: the outer waits for it.
    clock.restart();
    // The inner pause ends near 10 + 150 = 160 ms. The outer is due at 30, but it lies beneath the
    // inner on the call stack and cannot return before it.
    QTimer::singleShot(10, [&] { platform.Pause(150); });
    platform.Pause(30);
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(platform.PauseDepth(), 0);
}

TEST_F(QtPlatformTest, RandomNumbersStayInTheUnitInterval) {
    // Start at the opposite ends so that the first draw replaces both. Of 20000 even draws about
    // 200 fall below 0.01, so missing that edge by chance is practically ruled out.
    double low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const double r = platform.Random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

// A stand-in for xdg-open, first on the search path while it lives: a
// shell script with the given body.
class FakeOpener {
public:
    explicit FakeOpener(const QString& body) : oldPath_(qgetenv("PATH")) {
        if (!body.isEmpty()) {
            QFile script(dir_.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // With no body, no xdg-open at all: the path holds only the empty
        // folder.
        qputenv("PATH",
                body.isEmpty() ? dir_.path().toUtf8() : dir_.path().toUtf8() + ":" + oldPath_);
    }
    ~FakeOpener() {
        qputenv("PATH", oldPath_);
        // A browser the script left running goes with the test.
        QFile pid(dir_.filePath("pid"));
        if (pid.open(QIODevice::ReadOnly)) ::kill(pid.readAll().trimmed().toInt(), SIGKILL);
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;
    QString File(const char* name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// Counts the window's input blocking, as the main window would apply it.
struct BlockingHost : MainWindowHost {
    int blocked = 0;
    QWidget* DialogParent() override { return nullptr; }
    double TwipsPerPixel() const override { return 15.0; }
    QPoint ClientOrigin() const override { return {}; }
    void SetInputBlocked(bool b) override { blocked += b ? 1 : -1; }
};

TEST_F(QtPlatformTest, OpenDocumentReportsAMissingFileAndOpensAnExistingOne) {
    QTemporaryDir dir;
    const QString manual = dir.filePath("UserMan.html");
    EXPECT_EQ(platform.OpenDocument(manual.toStdString()), 2);
    // Not even the folder: the path itself is wrong.
    EXPECT_EQ(platform.OpenDocument(dir.filePath("gone/UserMan.html").toStdString()), 3);

    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    FakeOpener opener(QStringLiteral("printf '%s' \"$1\" > \"$(dirname \"$0\")/opened\""));
    EXPECT_GT(platform.OpenDocument(manual.toStdString()), 32);
    QFile opened(opener.File("opened"));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()), manual);
}

// xdg-open's exit status is the verdict: with no browser it ends with 3 (no
// method) or 4 (the method failed), and the command then says that nothing
// opens the manual; with no xdg-open at all the same.
TEST_F(QtPlatformTest, OpenDocumentReadsTheDesktopsVerdict) {
    QTemporaryDir dir;
    const QString manual = dir.filePath("UserMan.html");
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        const char* body;
        int result;
    } cases[] = {
        {"exit 0", 33},     {"echo 'xdg-open: no method available' >&2; exit 3", 31},
        {"exit 4", 31},     {"exit 1", 31},
        {"kill -9 $$", 31}, {"exit 2", 2},  // gone since the program looked
        {"", 31},                           // no xdg-open on the path
    };
    for (const auto& c : cases) {
        FakeOpener opener(QString::fromUtf8(c.body));
        EXPECT_EQ(platform.OpenDocument(manual.toStdString()), c.result) << c.body;
    }
}

// Where xdg-open runs the browser itself and stays until it closes, the
// command waits only so long for a verdict; meanwhile the window's events
// run (it paints, its timers fire) but its input waits, as under a box.
TEST_F(QtPlatformTest, OpenDocumentWaitsOnlyForTheVerdictNotForTheBrowser) {
    QTemporaryDir dir;
    const QString manual = dir.filePath("UserMan.html");
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    BlockingHost host;
    platform.SetMainWindow(&host);
    platform.documentVerdictWait = std::chrono::milliseconds(300);
    FakeOpener opener(
        QStringLiteral("echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 60 2>/dev/null"));
    int blockedMeanwhile = -1;
    QTimer::singleShot(50, [&] { blockedMeanwhile = host.blocked; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(platform.OpenDocument(manual.toStdString()), 33);
    EXPECT_LT(clock.elapsed(), 30000);  // not until the browser ends
    EXPECT_EQ(blockedMeanwhile, 1);
    EXPECT_EQ(host.blocked, 0);
    platform.SetMainWindow(nullptr);
}

TEST_F(QtPlatformTest, TheClipboardTakesTheText) {
    platform.SetClipboardText("4HPwATDgc/ABMA:cAkAAAAAAAAA");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4HPwATDgc/ABMA:cAkAAAAAAAAA"));
}

// What another program put there is read back as it is; a picture is no
// text at all, where an empty text is.
TEST_F(QtPlatformTest, TheClipboardsTextIsReadAsItIs) {
    QGuiApplication::clipboard()->setText(QStringLiteral(" 4HPwATDgc/ABMA\n\u00e9"));
    EXPECT_EQ(platform.ClipboardText(), std::optional<std::string>(" 4HPwATDgc/ABMA\n\xc3\xa9"));
    QGuiApplication::clipboard()->setText(QString());
    const auto empty = platform.ClipboardText();
    EXPECT_TRUE(!empty || empty->empty());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    EXPECT_EQ(platform.ClipboardText(), std::nullopt);
}

TEST_F(QtPlatformTest, AMissingSoundIsSilentAndNothingWaitsForASound) {
    // The tests play through the sound library's silent device (see
    // tests/CMakeLists.txt), so the whole path runs and no speaker sounds.
    QTemporaryDir dir;
    const std::string folder = QStringLiteral(LODRIN_PROGRAM_FOLDER).toStdString();
    QElapsedTimer clock;
    clock.start();
    platform.PlaySound(dir.filePath("nothing.wav").toStdString());
    // The first sound has waited for the device; the rest take no time.
    const bool ready = platform.Sound().Current() == SoundOutput::State::Ready;
    clock.restart();
    platform.PlaySound(folder + "/RollSnd.wav");
    platform.PlaySound(folder + "/MoveSnd.wav");
    platform.PlaySound(dir.filePath("nothing.wav").toStdString());
    platform.PlaySound(folder + "/MoveSnd.wav");
    EXPECT_LT(clock.elapsed(), 100);
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && drivers == std::string("null")) {
        EXPECT_TRUE(ready);
    }
}

// With the sounds off the device is closed and nothing opens it; on again,
// the next sounds open it.
TEST_F(QtPlatformTest, SoundsOffCloseTheDeviceAndOnOpensItAgain) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers || drivers != std::string("null")) GTEST_SKIP() << "needs the silent device";
    const std::string click = std::string(LODRIN_PROGRAM_FOLDER) + "/MoveSnd.wav";
    platform.PrepareSound();
    platform.PlaySound(click);
    ASSERT_EQ(platform.Sound().Current(), SoundOutput::State::Ready);
    platform.SetSoundOn(false);
    EXPECT_EQ(platform.Sound().Current(), SoundOutput::State::Idle);
    platform.PrepareSound();
    platform.PlaySound(click);
    EXPECT_EQ(platform.Sound().Current(), SoundOutput::State::Idle);
    platform.SetSoundOn(true);
    QElapsedTimer clock;
    clock.start();
    while (platform.Sound().Current() != SoundOutput::State::Ready && clock.elapsed() < 5000)
        platform.PlaySound(click);
    EXPECT_EQ(platform.Sound().Current(), SoundOutput::State::Ready);
}

// A while after the last sound the device rests, costing nothing while the
// player thinks; the next sound wakes it and plays.
TEST_F(QtPlatformTest, TheDeviceRestsWhenQuietAndTheNextSoundWakesIt) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers || drivers != std::string("null")) GTEST_SKIP() << "needs the silent device";
    const std::string click = std::string(LODRIN_PROGRAM_FOLDER) + "/MoveSnd.wav";
    platform.PrepareSound();
    QElapsedTimer clock;
    clock.start();
    while (platform.Sound().Current() != SoundOutput::State::Ready && clock.elapsed() < 5000)
        platform.PlaySound(click);
    ASSERT_EQ(platform.Sound().Current(), SoundOutput::State::Ready);
    platform.Pause(QtPlatform::SoundRestMs / 2);
    EXPECT_FALSE(platform.Sound().Resting());
    platform.Pause(QtPlatform::SoundRestMs / 2 + 300);
    EXPECT_TRUE(platform.Sound().Resting());
    platform.PlaySound(click);
    EXPECT_FALSE(platform.Sound().Resting());
    EXPECT_EQ(platform.Sound().Current(), SoundOutput::State::Ready);
}

TEST_F(QtPlatformTest, EndProgramFlushesTheSettingsFirst) {
    // terminate throws, so a flush placed after it would be skipped; the count of 1 proves the
    // order.
    EXPECT_THROW(platform.EndProgram(), ProgramEnded);
    EXPECT_EQ(settings.flushes, 1);
}

// The main window with a platform whose end of the program is a marker.
class ClosingTest : public QtPlatformTest {
protected:
    frmMain model;
    frmMainEvents events;
    // Built on the members above and on the base's `platform`, which all outlive it.
    MainView view{model, events, platform, QStringLiteral(LODRIN_PROGRAM_FOLDER)};

    void SetUp() override {
        QtPlatformTest::SetUp();
        platform.SetMainWindow(&view);
        view.show();
    }
    // The view dies before the base's `platform`, which must not keep a pointer to it.
    void TearDown() override { platform.SetMainWindow(nullptr); }
};

TEST_F(ClosingTest, ClosingTheWindowDuringAPauseEndsTheProgram) {
    QTimer::singleShot(10, &view, [this] { view.close(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(platform.Pause(5000), ProgramEnded);
    // The pause must be cut short, well before its 5000 ms.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_EQ(settings.flushes, 1);
    // The depth must drop back even when an exception leaves the pause.
    EXPECT_EQ(platform.PauseDepth(), 0);
}

TEST_F(ClosingTest, ClosingTheWindowUnderAMessageBoxEndsTheProgram) {
    bool blocked = false;
    bool qtModal = true;
    WhenDialogShows(platform, [&](QDialog&) {
        // Read while the box is up: the view blocks its own input without Qt seeing a modal
        // widget. After the exception the block must be lifted again.
        blocked = view.InputBlocked();
        qtModal = QApplication::activeModalWidget() != nullptr;
        view.close();
    });
    EXPECT_THROW(platform.MessageBox("Play again?", "", MsgIcon::Question, MsgButtons::YesNo),
                 ProgramEnded);
    EXPECT_TRUE(blocked);
    // Qt's own modality would refuse the window system's close request.
    EXPECT_FALSE(qtModal);
    EXPECT_EQ(settings.flushes, 1);
    EXPECT_EQ(platform.TopDialog(), nullptr);
    EXPECT_FALSE(view.InputBlocked());
}

TEST_F(ClosingTest, BoxesTextsGrowWithTheBoard) {
    // 8.25 points: 11 pixels at 100 %, 16.5 at 150 % (sizes the small test
    // screen holds).
    const struct {
        int percent;
        int pixels;
    } cases[] = {{100, 11}, {150, 17}};
    // At 150 % the 16.5 pixels are expected as 17. pixelSize() gives -1 for a font set in points,
    // so the boxes must set theirs in pixels.
    for (const auto& [percent, pixels] : cases) {
        model.mnuBoardSize.SetValue(percent);
        // Stops here if the board did not take the size, since the fonts would then be measured
        // against the wrong one.
        ASSERT_EQ(view.BoardSize(), percent);
        int messagePixels = 0;
        int inputPixels = 0;
        WhenDialogShows(platform, [&](QDialog& d) {
            messagePixels = d.font().pixelSize();
            PressKey(d, Qt::Key_Return, "\r");
        });
        platform.MessageBox("Shall we play?", "", MsgIcon::Question, MsgButtons::YesNo);
        WhenDialogShows(platform, [&](QDialog& d) {
            inputPixels = d.font().pixelSize();
            PressKey(d, Qt::Key_Escape);
        });
        platform.InputBox("Enter dice(1) amount", "", "");
        EXPECT_EQ(messagePixels, pixels) << percent;
        EXPECT_EQ(inputPixels, pixels) << percent;
    }
}

// Every window the game opens over the main window is a transient window
// of it, so that desktops that place windows themselves (Wayland) open it
// over the game: the boxes and the pip-count window alike.
TEST_F(ClosingTest, BoxesAndThePipWindowAreTransientWindowsOfTheMainWindow) {
    RegisterSmallViews();
    frmPipCount pips(platform);
    pips.Form_Load("Ann");
    platform.ShowModeless(pips);
    QPointer<PipCountView> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<PipCountView*>(w); v && v->isVisible()) shown = v;
    ASSERT_TRUE(shown);
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), view.windowHandle());
    shown->close();  // deleted before the model it shows
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);

    QWindow* boxParent = nullptr;
    WhenDialogShows(platform, [&](QDialog& d) {
        boxParent = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
        d.done(QMessageBox::Ok);
    });
    platform.MessageBox("Thank you.", "", MsgIcon::None, MsgButtons::OK);
    EXPECT_EQ(boxParent, view.windowHandle());
}

}  // namespace
}  // namespace lodrin::qt
