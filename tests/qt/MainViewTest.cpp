// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <map>
#include <string>
#include <vector>

#include "flow/Game.h"
#include "flow/Startup.h"
#include "qt/CanvasWidget.h"
#include "qt/MainView.h"
#include "qt/PieceOverlay.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/ToolbarDialog.h"
#include "support/Fakes.h"
#include "ui/MainEvents.h"
#include "ui/MainLayout.h"
#include "ui/MainWindow.h"
#include "ui/ToolbarLayout.h"

namespace lodrin::qt {
namespace {

// Handlers that only note that they ran. A command is noted by the name of
// the item or button that carries it ("mnuDisplay_Click", from a button
// "cmdCommit_Click"), with what was chosen under it, or by its toolbar
// button's key ("Toolbar1_ButtonClick(double)").
class RecordingEvents : public frmMainEvents {
public:
    // Keeps a reference to the model, which must outlive this object; the handlers ask it which
    // controls carry a command.
    explicit RecordingEvents(const frmMain& model) : model_(model) {}
    // Entries stand in the order of the calls. A test clears the log first when an earlier step
    // could already have left the entry it looks for.
    std::vector<std::string> log;
    void Form_Resize() override { log.push_back("Form_Resize"); }
    // One handler takes the commands of menu items, buttons and toolbar, so the source decides how
    // the entry is written.
    void Command_Click(CommandId id, CommandSource from, int choice) override {
        if (from == CommandSource::Toolbar) {
            // A command can have several carriers, so the walk picks out the toolbar buttons among
            // them and logs their keys. A command without a toolbar button logs nothing here.
            for (const Control* c : model_.Carriers(id))
                if (c->Kind() == ControlKind::ToolButton)
                    log.push_back("Toolbar1_ButtonClick(" + c->Key + ")");
            return;
        }
        // Away from the toolbar the entry bears the name of the carrier the model gives for the
        // command. A choice of 0 counts as none and adds no brackets, while 150 gives
        // "mnuBoardSize_Click(150)".
        const std::string name = model_.CarrierOf(id).Name();
        log.push_back(choice ? name + "_Click(" + std::to_string(choice) + ")" : name + "_Click");
    }
    void picDice2_Click() override { log.push_back("picDice2_Click"); }
    void lblBtmCube_Click() override { log.push_back("lblBtmCube_Click"); }
    // The casts cut off the fraction, so a press at 303.75 twips is logged as 303.
    void picLowerRightBoard_MouseDown(int b, double x, double y) override {
        log.push_back("picLowerRightBoard_MouseDown(" + std::to_string(b) + "," +
                      std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)) + ")");
    }
    void picUpperBar_MouseUp(int, double, double) override { log.push_back("picUpperBar_MouseUp"); }
    void Toolbar1_Change() override { log.push_back("Toolbar1_Change"); }
    // Compares whole entries, brackets included, and tells neither how often nor in what order
    // they came; a test that needs a number counts in the log itself.
    bool Has(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

private:
    const frmMain& model_;
};

// The order of the members matters: the events refer to the model and the platform to the
// settings, so both are built after what they use. The view stands last and is destroyed first,
// while all it was given still exists.
class MainViewTest : public ::testing::Test {
protected:
    frmMain model;
    RecordingEvents events{model};
    test::FakeSettings settings;
    QtPlatform platform{settings};
    std::unique_ptr<MainView> view;

    void SetUp() override {
        // The end of the program becomes an exception, so that a test is not cut short by the
        // process going away.
        platform.terminate = [] { throw ProgramEnded{}; };
        // The size is in the model before the view is built, and the pixel numbers in the tests
        // below count on it: 1500 / 200 = 7.5.
        model.mnuBoardSize.SetValue(200);  // 7.5 twips a pixel
        view = std::make_unique<MainView>(model, events, platform,
                                          QStringLiteral(LODRIN_PROGRAM_FOLDER));
        platform.SetMainWindow(view.get());
    }
    // The members are destroyed after this, the view before the platform, so the platform must let
    // go of its pointer while the window is still there.
    void TearDown() override { platform.SetMainWindow(nullptr); }

    QWidget& W(const std::string& name) {
        QWidget* w = view->WidgetOf(name);
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    // Menu entries and toolbar buttons are actions rather than widgets, and W() is not the way to
    // reach them.
    QAction& A(const std::string& name) {
        QAction* a = view->ActionOf(name);
        EXPECT_NE(a, nullptr) << name;
        return *a;
    }
};

// Turns a rectangle of the model into pixels, rounding each of the four numbers by itself instead
// of the right and bottom edges. At 15 twips a pixel, 256, 2036, 972 and 300 become 17, 136, 65
// and 20.
QRect Twips(int l, int t, int w, int h, double tpp) {
    auto r = [tpp](int v) { return static_cast<int>(std::lround(v / tpp)); };
    return QRect(r(l), r(t), r(w), r(h));
}

TEST_F(MainViewTest, EveryControlStandsAtItsPlaceAtTheScale) {
    EXPECT_DOUBLE_EQ(view->TwipsPerPixel(), 7.5);
    // Twice the 469 x 347 pixels of the client area at 100 %.
    EXPECT_EQ(view->Client()->size(), QSize(938, 694));
    for (const Control* c : model.Controls()) {
        // Lines and the toolbar do not follow the plain conversion of the four numbers, so they
        // are left out here and compared with fixed rectangles below.
        if (c->Kind() == ControlKind::Line || c->Kind() == ControlKind::Toolbar) continue;
        QWidget* w = view->WidgetOf(c->Name());
        if (!w) continue;  // menus and toolbar entries are actions
        EXPECT_EQ(w->geometry(), Twips(c->Left(), c->Top(), c->Width(), c->Height(), 7.5))
            << c->Name();
    }
    // The areas inside the frames stand in them.
    EXPECT_EQ(W("picLowerRightBoard").parentWidget(), &W("frmRightBoard"));
    EXPECT_EQ(W("picDice1").parentWidget(), &W("frmLeftBoard"));
    EXPECT_EQ(W("picLowerBin").parentWidget(), &W("frmLowerBin"));
    EXPECT_EQ(W("lblBtmCube").parentWidget(), &W("picBtmCube"));
    // Every drawing area has its canvas.
    for (const Control* c : model.Controls())
        if (c->Kind() == ControlKind::Picture) {
            // The model draws through this pointer, so it has to be the very widget on the screen.
            // The cast goes from the widget to its Canvas side and gives null for a widget that
            // has none.
            EXPECT_EQ(c->canvas, dynamic_cast<Canvas*>(view->WidgetOf(c->Name()))) << c->Name();
        }
    EXPECT_EQ(view->Toolbar()->geometry(), QRect(0, 0, 938, 56));
    // The frame lines: the light edge at the left and top of the buttons.
    EXPECT_EQ(W("Line3").geometry(), QRect(752, 264, 2, 160));
    // Both lines start at the same corner, 752, 264: one runs 160 pixels down, the other 160 to
    // the right, each 2 pixels thick.
    EXPECT_EQ(W("Line4").geometry(), QRect(752, 264, 160, 2));
}

TEST_F(MainViewTest, MirrorsEveryChangeOfTheModel) {
    // Changes are made to the model alone and read from the widgets on the next line, with no
    // event loop in between, so the view has to follow at once.
    model.cmdCommit.SetEnabled(false);
    EXPECT_FALSE(W("cmdCommit").isEnabled());
    model.txtStatus.SetText(" Your turn!");
    EXPECT_EQ(static_cast<QLineEdit&>(W("txtStatus")).text(), " Your turn!");
    model.lblTopCube.SetText("2");
    EXPECT_EQ(static_cast<QLabel&>(W("lblTopCube")).text(), "2");
    model.SetCaption("Lodrin [Ann]");
    EXPECT_EQ(view->windowTitle(), "Lodrin [Ann]");
    model.mnuReplay.SetEnabled(false);
    EXPECT_FALSE(A("mnuReplay").isEnabled());
    model.mnuThreeD.SetChecked(false);
    EXPECT_FALSE(A("mnuThreeD").isChecked());

    // The layout for a direction moves controls sideways in twips, and the view converts the new
    // places: 1532 / 7.5 = 204.27 gives 204, and 1336 / 7.5 = 178.13 gives 178.
    ApplyDirectionLayout(model, 0);
    EXPECT_EQ(W("cmdRollDice").x(), 34);    // 256 twips
    EXPECT_EQ(W("frmLeftBoard").x(), 204);  // 1532 twips
    EXPECT_EQ(W("Line1").x(), 178);         // 1336 twips
    EXPECT_EQ(W("cmdRollDice").y(), 271);   // the top stays

    // A change of scale must start from the model's present places, not from those of the first
    // layout: the roll button is still expected at 256 twips, now at 15 twips a pixel.
    model.mnuBoardSize.SetValue(100);
    EXPECT_EQ(view->Client()->size(), QSize(469, 347));
    EXPECT_EQ(W("cmdRollDice").geometry(), Twips(256, 2036, 972, 300, 15));
    // A canvas holds a scale of its own for its drawing and has to be told of the change as well.
    EXPECT_EQ(static_cast<CanvasWidget&>(W("picUpperBar")).TwipsPerPixel(), 15);
}

// A blink's blank frame looks exactly as blanks set as the text, while the
// box keeps its settled text for a screen reader.
TEST_F(MainViewTest, ABlankPassingFrameLooksLikeBlanksAndKeepsTheText) {
    auto& box = static_cast<QLineEdit&>(W("txtStatus"));
    // The reference comes from the same box at the same size and with the same font, so the
    // pictures can be compared pixel by pixel.
    const std::string blanks(12, ' ');
    model.txtStatus.SetText(blanks);
    const QImage reference = box.grab().toImage();
    model.txtStatus.SetText(" My turn!");
    const QImage text = box.grab().toImage();
    // Without this check the comparison below would also pass if the box drew no text at all.
    ASSERT_NE(text, reference);  // the text shows

    // The blank frame may change the picture alone: text() has to go on giving " My turn!".
    model.txtStatus.ShowPassingText(blanks);
    EXPECT_EQ(box.grab().toImage(), reference);
    EXPECT_EQ(box.text(), " My turn!");
    // The box already holds this very text, yet setting it must end the blank frame. A shortcut
    // that skipped equal texts would leave the box looking empty.
    model.txtStatus.SetText(" My turn!");
    EXPECT_EQ(box.grab().toImage(), text);
    EXPECT_EQ(box.text(), " My turn!");
    // A passing text with words in it is shown as any text.
    model.txtStatus.ShowPassingText(" Moving...");
    EXPECT_EQ(box.text(), " Moving...");
}

TEST_F(MainViewTest, TextsLookAsDesigned) {
    // The letter after the ampersand is the button's Alt key. KeyboardGameTest presses Alt+R and
    // Alt+C, so moving these ampersands breaks that test too.
    EXPECT_EQ(static_cast<QPushButton&>(W("cmdRollDice")).text(), "&Roll Dice");
    EXPECT_EQ(static_cast<QPushButton&>(W("cmdCommit")).text(), "&Commit");
    EXPECT_EQ(static_cast<QPushButton&>(W("cmdAbort")).text(), "&Undo");
    EXPECT_TRUE(W("txtStatus").font().bold());
    EXPECT_TRUE(static_cast<QLineEdit&>(W("txtStatus")).isReadOnly());
    EXPECT_TRUE(static_cast<QLineEdit&>(W("txtDD")).isReadOnly());
    // A read-only line edit would still take the focus by default; without it, Tab passes the box
    // by and its keys stay with the controls that use them.
    EXPECT_EQ(W("txtStatus").focusPolicy(), Qt::NoFocus);
}

TEST_F(MainViewTest, TheMenuBarHasTheMenusItemsAndMnemonics) {
    // Menus and items are compared in order and in full, "-" standing for a separator, so a new
    // item has to be entered here. Hidden entries count too: "&Development" is listed although it
    // is checked to be invisible below.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"&Game",
         {"&Suspend game", "&Concede game", "Resi&gn...", "-", "&Replay last move", "&Type move",
          "&Moves", "-", "Copy &position ID", "P&aste position"}},
        {"&Scores",
         {"&Display scores", "&Reset scores", "&Match scores", "&History", "Review &last game"}},
        {"S&takes", {"&Double stakes"}},
        {"&Options",
         {"&Colors...", "&Speed...", "&3-D pieces", "S&ound", "Board si&ze", "Point &numbers",
          "Dim &used dice", "&Tutor", "-", "&Delete user", "-", "&Pip counts"}},
        {"&Help", {"&About", "&Suggest move", "&Hint", "User &Manual", "&Development"}},
    };
    const QList<QAction*> menus = view->menuBar()->actions();
    // Stops the test here on a different number of menus, as the loop uses the same index for both
    // lists.
    ASSERT_EQ(menus.size(), static_cast<int>(expected.size()));
    for (qsizetype i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i]->text(), expected[static_cast<std::size_t>(i)].first);
        QStringList items;
        // Goes one level deep: "Board si&ze" counts as one item, and its sizes have a test of
        // their own.
        for (QAction* a : menus[i]->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        const auto& want = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(items, want.second) << want.first.toStdString();
    }
    // Within one menu, and along the menu bar, no two entries share a
    // mnemonic, so Alt+letter and the letter in an open menu reach one item.
    const auto mnemonicsAreUnique = [](const QList<QAction*>& actions, const QString& where) {
        // Maps each letter to the first entry that uses it. emplace() leaves an existing entry
        // alone, so on a clash the iterator still points to the earlier text and the message can
        // name both.
        std::map<QChar, QString> seen;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QString text = a->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // An entry without an ampersand, or with one as its last character, has no letter to
            // compare.
            if (amp < 0 || amp + 1 >= text.size()) continue;
            // Alt+letter makes no difference between capitals and small letters, so "&Concede
            // game" and a "&copy" would clash.
            const QChar key = text[amp + 1].toLower();
            const auto [it, fresh] = seen.emplace(key, text);
            EXPECT_TRUE(fresh) << where.toStdString() << ": " << text.toStdString() << " and "
                               << it->second.toStdString();
        }
    };
    // The menu bar is a group of its own: "S&takes" uses T because S belongs to "&Scores". A
    // letter may come back inside a menu, as S does in "&Suspend game".
    mnemonicsAreUnique(menus, QStringLiteral("menu bar"));
    for (QAction* m : menus) mnemonicsAreUnique(m->menu()->actions(), m->text());
    EXPECT_TRUE(A("mnuThreeD").isCheckable());
    EXPECT_TRUE(A("mnuThreeD").isChecked());
    EXPECT_TRUE(A("mnuSound").isCheckable());
    EXPECT_TRUE(A("mnuSound").isChecked());
    // Compared with Qt's standard key rather than a written "Ctrl+C", so it holds where the
    // platform uses another key for copying.
    EXPECT_EQ(A("mnuCopyPosition").shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(A("mnuTypeMove").shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    // Both questions are needed: an action that cannot be ticked also answers that it is not
    // checked.
    EXPECT_TRUE(A("mnuPointNumbers").isCheckable());
    EXPECT_FALSE(A("mnuPointNumbers").isChecked());
    EXPECT_TRUE(A("mnuDimUsedDice").isCheckable());
    EXPECT_FALSE(A("mnuDimUsedDice").isChecked());
    EXPECT_TRUE(A("mnuTutor").isCheckable());
    EXPECT_FALSE(A("mnuTutor").isChecked());
    EXPECT_EQ(A("mnuPastePosition").shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_TRUE(A("mnuCopyPosition").isEnabled());
    EXPECT_FALSE(A("mnuDevelopment").isVisible());
    EXPECT_FALSE(A("mnuDevelopment").isEnabled());
    EXPECT_FALSE(A("mnuLog").isEnabled());
    EXPECT_FALSE(A("mnuTest").isEnabled());
}

TEST_F(MainViewTest, ControlsCallTheirHandlers) {
    // click() and trigger() call the handlers before they return, so the log can be read straight
    // away.
    static_cast<QPushButton&>(W("cmdRollDice")).click();
    A("mnuDisplay").trigger();
    A("mnuCopyPosition").trigger();
    EXPECT_TRUE(events.Has("mnuCopyPosition_Click"));
    EXPECT_TRUE(events.Has("cmdRollDice_Click"));
    EXPECT_TRUE(events.Has("mnuDisplay_Click"));

    // The game decides the tick of "3-D pieces"; a handler that did nothing
    // leaves it as it was.
    A("mnuThreeD").trigger();
    EXPECT_TRUE(events.Has("mnuThreeD_Click"));
    // Qt flips a checkable action by itself when it is triggered. The recording handler left the
    // model alone, so the view has to put the tick back to what the model says.
    EXPECT_TRUE(A("mnuThreeD").isChecked());
    A("mnuSound").trigger();
    EXPECT_TRUE(events.Has("mnuSound_Click"));
    EXPECT_TRUE(A("mnuSound").isChecked());

    // A press on a quadrant reaches the game in twips of that area.
    QWidget& quadrant = W("picLowerRightBoard");
    // The events are made by hand and sent to the widget itself, which works although this test
    // does not show the window.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 20),
                      quadrant.mapToGlobal(QPointF(40, 20)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&quadrant, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 20),
                        quadrant.mapToGlobal(QPointF(40, 20)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&quadrant, &release);
    // The message of the next check reads the last entry, which an empty log does not have.
    ASSERT_FALSE(events.log.empty());
    // 40 x 7.5 = 300 and 20 x 7.5 = 150. The middle of the pixel is accepted too: 40.5 x 7.5 =
    // 303.75 and 20.5 x 7.5 = 153.75, logged as 303 and 153. The leading 1 is the left button.
    EXPECT_TRUE(events.Has("picLowerRightBoard_MouseDown(1,300,150)") ||
                events.Has("picLowerRightBoard_MouseDown(1,303,153)"))
        << events.log.back();

    // Sends a press and a release at the middle of the widget. Both are needed, as picUpperBar is
    // logged when the button comes up.
    auto click = [](QWidget& w) {
        const QPointF at(w.width() / 2.0, w.height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &down);
        QApplication::sendEvent(&w, &up);
    };
    click(W("lblBtmCube"));
    click(W("picDice2"));
    click(W("picUpperBar"));
    EXPECT_TRUE(events.Has("lblBtmCube_Click"));
    EXPECT_TRUE(events.Has("picDice2_Click"));
    EXPECT_TRUE(events.Has("picUpperBar_MouseUp"));
}

TEST_F(MainViewTest, TheToolbarIsEmptyUntilItsEntriesAreAdded) {
    EXPECT_TRUE(view->ToolbarActions().isEmpty());
    BuildToolbar(model);
    const QList<QAction*> entries = view->ToolbarActions();
    ASSERT_EQ(entries.size(), 13);
    // Place 0 is unused, so that the index is the number the model gives a button, counted from 1;
    // a place without a tip is a separator.
    const char* tips[14] = {"",
                            "Suspend Game",
                            "Concede Game",
                            "",
                            "Display Scores",
                            "Reset Scores",
                            "",
                            "Double Stakes",
                            "",
                            "Change Colors",
                            "Adjust Speed",
                            "",
                            "Suggest Move",
                            ""};
    for (int i = 1; i <= 13; ++i) {
        // The list of actions counts from 0: button 7 of the model is entries[6].
        QAction* a = entries[i - 1];
        EXPECT_EQ(a->isSeparator(), *tips[i] == 0) << i;
        if (a->isSeparator()) continue;
        EXPECT_EQ(a->toolTip(), tips[i]) << i;
        EXPECT_EQ(a->text(), tips[i]) << i;  // the description
        // The pictures are looked for just where the program folder holds them; one file stands
        // for the whole set.
        if (QFile::exists(QStringLiteral(LODRIN_PROGRAM_FOLDER) + "/suspend.bmp")) {
            EXPECT_FALSE(a->icon().isNull()) << i;
        }
    }
    // Enabled by position, dispatched by key.
    model.Button(7)->SetEnabled(false);
    EXPECT_FALSE(entries[6]->isEnabled());
    // A disabled action ignores trigger(), so the button is enabled again before it is used.
    model.Button(7)->SetEnabled(true);
    entries[6]->trigger();
    entries[11]->trigger();
    EXPECT_TRUE(events.Has("Toolbar1_ButtonClick(double)"));
    EXPECT_TRUE(events.Has("Toolbar1_ButtonClick(suggest)"));
}

// The computer's level stands in the toolbar row, in the room between the
// last toolbar button and the doubles box, at every scale, and is read by
// its name; a match's score fits on a line below it.
TEST_F(MainViewTest, TheLevelStandsBetweenTheToolbarAndTheDoublesBox) {
    BuildToolbar(model);
    auto& level = static_cast<QLabel&>(W("lblLevel"));
    model.lblLevel.SetText("Standard");
    model.lblLevel.SetAccessible({"Computer's level", "Standard"});
    // The window has to be shown for isVisible() to hold and for the toolbar to lay out its
    // buttons.
    view->show();
    for (const int percent : {100, 150, 200, 300}) {
        model.mnuBoardSize.SetValue(percent);
        // Qt lays the toolbar out again through posted events; without this the geometry read next
        // could be that of the scale before.
        QApplication::processEvents();
        const QRect at = level.geometry();
        EXPECT_TRUE(level.isVisible()) << percent;
        EXPECT_LT(at.right(), W("txtDD").geometry().left()) << percent;
        EXPECT_GE(at.top(), view->Toolbar()->geometry().top()) << percent;
        EXPECT_LE(at.bottom(), view->Toolbar()->geometry().bottom()) << percent;
        for (QAction* a : view->ToolbarActions()) {
            const QWidget* button = view->Toolbar()->widgetForAction(a);
            ASSERT_NE(button, nullptr);
            // A button's geometry is relative to the toolbar, so it is mapped to the client area
            // before it is compared with the label's.
            const QRect b(button->mapTo(view->Client(), QPoint(0, 0)), button->size());
            EXPECT_LT(b.right(), at.left()) << percent << " " << a->toolTip().toStdString();
        }
        // The whole text shows, also the longest score of a match.
        EXPECT_LE(level.fontMetrics().horizontalAdvance(QStringLiteral("Standard")), at.width())
            << percent;
        EXPECT_LE(level.fontMetrics().horizontalAdvance(QStringLiteral("24-23/25 Crawford")),
                  at.width())
            << percent;
        // Room for two lines of text: the level, and a match's score under it.
        EXPECT_LE(2 * level.fontMetrics().height(), at.height()) << percent;
    }
    EXPECT_EQ(level.text(), "Standard");
    EXPECT_EQ(level.accessibleName(), "Computer's level");
    EXPECT_EQ(level.accessibleDescription(), "Standard");
    model.lblLevel.SetText("Expert");
    EXPECT_EQ(level.text(), "Expert");
}

TEST_F(MainViewTest, TheToolbarShowsTheLayoutOfTheModel) {
    BuildToolbar(model);
    // The actions are kept from before the change, so the comparison below shows that the layout
    // moves the same actions and does not make new ones.
    QAction* suspend = view->ToolbarActions()[0];
    QAction* concede = view->ToolbarActions()[1];
    // Each number is a button by its first position and a minus sign hides it. With 4 hidden, 12
    // of the 13 remain, in the order 2, 1, 3, 5, so shown[3] is button 5, "Reset Scores".
    model.Toolbar1.SetText("2,1,3,-4,5,6,7,8,9,10,11,12,13");
    const QList<QAction*> shown = view->ToolbarActions();
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[0], concede);
    EXPECT_EQ(shown[1], suspend);
    EXPECT_EQ(shown[3]->toolTip(), "Reset Scores");
    // The position stays the button's name: button 1 is still "suspend".
    model.Button(1)->SetEnabled(false);
    EXPECT_FALSE(suspend->isEnabled());
    EXPECT_TRUE(concede->isEnabled());
}

TEST_F(MainViewTest, TheCustomiseDialogChangesAndReportsTheLayout) {
    BuildToolbar(model);
    view->show();
    std::vector<std::string> seen;
    // CustomiseToolbar() returns when the dialog is closed, so the work in the dialog is done from
    // a timer started beforehand, which waits until the dialog is visible.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* dialog = qobject_cast<ToolbarDialog*>(platform.TopDialog());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        // The timer is still in its own signal here and must not be deleted at once.
        poll->deleteLater();
        EXPECT_TRUE(view->InputBlocked());
        dialog->List()->item(1)->setCheckState(Qt::Unchecked);  // hide "Concede Game"
        // The model is read while the dialog is open: a change takes effect immediately, not when
        // the dialog is accepted.
        seen.push_back(model.Toolbar1.Text());
        dialog->List()->setCurrentRow(0);
        // Hidden entries keep their place in the list, so button 1 moves below the hidden 2:
        // "1,-2,3" becomes "-2,1,3".
        dialog->MoveDown();
        seen.push_back(model.Toolbar1.Text());
        dialog->Reset();
        seen.push_back(model.Toolbar1.Text());
        // The selection went along with the moved row to row 1, and Reset leaves it there, so this
        // exchanges the first two: "2,1,3".
        dialog->MoveUp();  // row 1 up to row 0
        seen.push_back(model.Toolbar1.Text());
        dialog->accept();
    });
    poll->start();
    view->CustomiseToolbar();
    const std::vector<std::string> expected = {
        "1,-2,3,4,5,6,7,8,9,10,11,12,13", "-2,1,3,4,5,6,7,8,9,10,11,12,13",
        "1,2,3,4,5,6,7,8,9,10,11,12,13", "2,1,3,4,5,6,7,8,9,10,11,12,13"};
    EXPECT_EQ(seen, expected);
    // One report for each of the four changes; selecting a row and accepting the dialog add none.
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "Toolbar1_Change"), 4);
    EXPECT_EQ(view->ToolbarActions()[0]->toolTip(), "Concede Game");
    EXPECT_FALSE(view->InputBlocked());
}

TEST_F(MainViewTest, TheBoardSizeMenuOffersTheSizesAndFollowsTheModel) {
    QMenu* sizes = A("mnuBoardSize").menu();
    ASSERT_NE(sizes, nullptr);
    QStringList texts;
    for (QAction* a : sizes->actions()) texts << a->text();
    EXPECT_EQ(texts, QStringList({"100 %", "125 %", "150 %", "175 %", "200 %", "250 %", "300 %"}));
    EXPECT_TRUE(sizes->actions()[4]->isChecked());
    events.log.clear();
    // The third entry, 150 %. The recording handler does not store it, so the window keeps its
    // scale until the model is set below.
    sizes->actions()[2]->trigger();
    EXPECT_TRUE(events.Has("mnuBoardSize_Click(150)"));
    // The game stores the choice in the model; the window follows it.
    model.mnuBoardSize.SetValue(150);
    EXPECT_DOUBLE_EQ(view->TwipsPerPixel(), 10.0);
    // The platform has no scale of its own to set here: it must give the same number as the
    // window.
    EXPECT_DOUBLE_EQ(platform.TwipsPerPixel(), 10.0);
    EXPECT_TRUE(sizes->actions()[2]->isChecked());
    EXPECT_EQ(view->property("twipsPerPixel").toDouble(), 10.0);
}

TEST_F(MainViewTest, AResizeOfTheWindowRedrawsTheBoard) {
    view->show();
    // Showing the window can bring a resize of its own. It is delivered now and then cleared from
    // the log, so that the entry found later comes from the new size.
    QApplication::processEvents();
    events.log.clear();
    model.mnuBoardSize.SetValue(125);
    QApplication::processEvents();
    EXPECT_TRUE(events.Has("Form_Resize"));
}

TEST_F(MainViewTest, AnOpenBoxSwallowsTheWindowsInput) {
    view->show();
    bool clicked = false;
    auto* poll = new QTimer;
    poll->setInterval(5);
    // MessageBox() holds the test until the box is closed, so the click on the window behind it
    // comes from this timer.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QDialog* d = platform.TopDialog();
        if (!d || !d->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        QWidget& roll = W("cmdRollDice");
        const QPointF at(5, 5);
        QMouseEvent down(QEvent::MouseButtonPress, at, roll.mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, roll.mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        // Sent straight to the button, past the blocking Qt does for input from the window system,
        // so it is the window's own swallowing that is tried.
        QApplication::sendEvent(&roll, &down);
        QApplication::sendEvent(&roll, &up);
        clicked = events.Has("cmdRollDice_Click");
        // The window still looks as it did: nothing greyed out.
        EXPECT_TRUE(roll.isEnabled());
        // Closes the box; without this MessageBox() would not return.
        d->accept();
    });
    poll->start();
    platform.MessageBox("My roll: 5", "", MsgIcon::Information, MsgButtons::OK);
    EXPECT_FALSE(clicked);
    // The same button works again once the box is gone, which shows that the box was what held the
    // click back.
    static_cast<QPushButton&>(W("cmdRollDice")).click();
    EXPECT_TRUE(events.Has("cmdRollDice_Click"));
}

TEST_F(MainViewTest, PlatformPositionsComeFromTheWindow) {
    view->show();
    view->move(100, 80);
    QApplication::processEvents();
    // The origin is the corner of the client area, not of the window's frame. It is compared with
    // where the window really is, so a desktop that places it elsewhere than 100, 80 does no harm.
    const ScreenPoint origin = platform.WindowOrigin();
    const QPoint client = view->Client()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(origin.x, client.x());
    EXPECT_EQ(origin.y, client.y());
}

TEST_F(MainViewTest, TheAnimationsPointerAndFloatingPieceGoToTheOverlay) {
    view->show();
    ASSERT_NE(view->Overlay(), nullptr);
    // Only a Wayland desktop keeps the pointer where the user put it.
    EXPECT_EQ(platform.CursorMovable(),
              !QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    FloatingPiece piece;
    piece.x = 3000;
    piece.y = 2000;
    piece.radius = 144;
    piece.depth = 24;
    platform.ShowFloatingPiece(piece);
    EXPECT_TRUE(view->Overlay()->PieceShown());
    platform.HideFloatingPiece();
    EXPECT_FALSE(view->Overlay()->PieceShown());
    platform.SetWindowMouseIcon(QStringLiteral(LODRIN_PROGRAM_FOLDER).toStdString() +
                                "/3dcursor.ico");
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // An override cursor holds for the whole application, so it has to be gone again or the tests
    // that follow would inherit it.
    platform.SetWindowMouseIcon("");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainViewScale, TheDefaultSizeSuitsTheScreen) {
    // The default leaves room round the board: 1920 x 1080 gets 200 %, 938 x 694 pixels, though a
    // larger size would fit. 640 x 480 gets 100 %, the smallest size there is.
    const struct {
        QSize screen;
        int percent;
    } cases[] = {{{1920, 1080}, 200}, {{1920, 1040}, 200}, {{1366, 768}, 150},
                 {{1280, 720}, 125},  {{800, 600}, 100},   {{640, 480}, 100},
                 {{2560, 1440}, 250}, {{3840, 2160}, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(MainView::DefaultBoardSize(c.screen), c.percent)
            << c.screen.width() << "x" << c.screen.height();
}

TEST(MainViewScale, TheLargestSizeThatFitsTheScreen) {
    // The client area is 469 x 347 pixels at 100 %; a menu bar of 20 and a
    // title bar of 30 pixels stand round it.
    const struct {
        QSize screen;
        // The width and height that the parts round the client area take away from the screen.
        QSize chrome;
        int percent;
    } cases[] = {{{1920, 1080}, {0, 20}, 300}, {{1920, 1080}, {0, 50}, 250},
                 {{1280, 720}, {0, 20}, 200},  {{1280, 720}, {0, 50}, 175},
                 {{1366, 768}, {10, 50}, 200}, {{2560, 1440}, {0, 50}, 300},
                 {{1000, 1200}, {0, 50}, 200}, {{400, 300}, {0, 50}, 100}};
    // On 1280 x 720, 200 % needs 694 + 20 = 714 pixels of height and fits, but 694 + 50 = 744 does
    // not, which leaves 175 %. On 1000 x 1200 the width decides: 250 % would need about 1173. On
    // 400 x 300 nothing fits, and the smallest size is given.
    for (const auto& c : cases)
        EXPECT_EQ(MainView::LargestFittingBoardSize(c.screen, c.chrome), c.percent)
            << c.screen.width() << "x" << c.screen.height() << " +" << c.chrome.height();
}

// A size chosen on a larger screen is too much for this one: the board
// shrinks to what the screen holds, the larger sizes are not offered, and
// the choice itself stays the user's.
TEST_F(MainViewTest, ASizeTooLargeForTheScreenShrinksToFit) {
    model.mnuBoardSize.SetValue(300);
    view->CentreOnScreen();
    const QRect area = view->screen()->availableGeometry();
    // Worked out from the screen the test runs on instead of a fixed number, with the menu bar as
    // the one part counted round the client area.
    const int fits = MainView::LargestFittingBoardSize(
        area.size(), QSize(0, view->menuBar()->sizeHint().height()));
    // On a screen that holds 300 % nothing would shrink and the checks below would show nothing,
    // so the test fails with a reason instead.
    ASSERT_LT(fits, 300) << "the test screen holds the largest board";
    EXPECT_EQ(view->BoardSize(), fits);
    EXPECT_DOUBLE_EQ(view->TwipsPerPixel(), 1500.0 / fits);
    // The model keeps the size chosen, while BoardSize() and the tick in the menu tell the size in
    // use; the two differ here.
    EXPECT_EQ(model.mnuBoardSize.Value(), 300);
    for (QAction* a : A("mnuBoardSize").menu()->actions()) {
        EXPECT_EQ(a->isEnabled(), a->data().toInt() <= fits) << a->data().toInt();
        EXPECT_EQ(a->isChecked(), a->data().toInt() == fits) << a->data().toInt();
    }
    // Centring must not push the top left corner, and the menu bar with it, off the screen.
    EXPECT_GE(view->pos().x(), area.x());
    EXPECT_GE(view->pos().y(), area.y());
}

// The layout the user made survives to the next run: saved through the
// game's change handler into the settings file, restored at the next start.
TEST(ToolbarLayoutAcrossRuns, IsSavedForTheUserAndRestored) {
    QTemporaryDir dir;
    // "Suggest Move" comes first, and the closing separator is hidden, which leaves 12 entries.
    const std::string layout = "12,1,2,3,4,5,6,7,8,9,10,11,-13";
    {
        QtSettingsStore settings(dir.path());
        QtPlatform platform(settings);
        Game game(platform, settings, dir.path().toStdString(), dir.path().toStdString());
        // The real game is both the model's owner and the handler here, in place of the recording
        // one.
        MainView view(game.Main(), game, platform, dir.path());
        // The layout is kept under the user's name, so both runs have to set the same one.
        game.State().UserName = "Ann";
        BuildToolbar(game.Main());
        game.Main().Toolbar1.SetText(layout);
        // SetText() changes the model alone; this handler is what passes the layout to the
        // settings, and Flush() brings it to the file before the block ends and the second run
        // reads it.
        game.Toolbar1_Change();
        settings.Flush();
    }
    // Everything of the first run is gone by now, so the layout can come from nowhere but the
    // folder they share.
    QtSettingsStore settings(dir.path());
    QtPlatform platform(settings);
    Game game(platform, settings, dir.path().toStdString(), dir.path().toStdString());
    MainView view(game.Main(), game, platform, dir.path());
    game.State().UserName = "Ann";
    // The entries have to exist before a layout is restored, since its numbers refer to them.
    BuildToolbar(game.Main());
    RestoreToolbarLayout(game.Ctx());
    const QList<QAction*> shown = view.ToolbarActions();
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[0]->toolTip(), "Suggest Move");
    EXPECT_EQ(shown[1]->toolTip(), "Suspend Game");
}

}  // namespace
}  // namespace lodrin::qt
