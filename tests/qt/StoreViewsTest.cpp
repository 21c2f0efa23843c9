// SPDX-License-Identifier: GPL-3.0-or-later
// The views of the user-name and preferences dialogs: they show what the
// models hold and forward the user's clicks and typing to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "flow/Preferences.h"
#include "qt/FormViews.h"
#include "qt/PreferencesView.h"
#include "qt/UNameView.h"
#include "store/Players.h"
#include "store/UserFiles.h"
#include "support/TestRig.h"
#include "ui/frmUName.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Ann.SCR puts "Ann" in the list and LastPlayer.TXT makes it the current text. Both files must
// exist before the model is built, because KnownUsers and ReadLastPlayer read the folder in its
// constructor arguments. Each stream is a temporary, closed and flushed at the end of its
// statement.
TEST(UNameViewTest, ShowsTheKnownUsersAndTheLastPlayer) {
    TestRig rig;
    std::ofstream(rig.folder / "Ann.SCR");
    // The CR LF belongs to the file's line, not to the name: the box must show exactly "Ann".
    std::ofstream(rig.folder / "LastPlayer.TXT") << "Ann\r\n";
    frmUName model(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    model.Form_Load();
    qt::UNameView view(model, nullptr);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Lodrin");
    ASSERT_EQ(view.Combo()->count(), 1);
    EXPECT_EQ(view.Combo()->itemText(0), "Ann");
    EXPECT_EQ(view.Combo()->currentText(), "Ann");
    EXPECT_EQ(view.OKButton()->text(), "&OK");
    EXPECT_TRUE(view.OKButton()->isDefault());
    // Focus holds the address of a control of the model, so the comparison is by identity and not
    // by text.
    EXPECT_EQ(model.Focus, &model.cmbUName);
    EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(UNameViewTest, TypedNameReachesTheModelAndOKCloses) {
    TestRig rig;
    frmUName model(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    model.Form_Load();
    qt::UNameView view(model, nullptr);
    view.show();
    // Setting the text of the line edit skips the key handling and so the completion; the model
    // must still follow the text before OK is clicked.
    view.Combo()->lineEdit()->setText("Bob 1");
    EXPECT_EQ(model.cmbUName.Text(), "Bob 1");
    view.OKButton()->click();
    EXPECT_TRUE(model.Unloaded());
    EXPECT_EQ(model.Result(), "Bob 1");
    // The model's unloading has to end the dialog as accepted, not just hide it.
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_FALSE(view.isVisible());
}

TEST(UNameViewTest, RefusedNameStaysWithTheTextSelected) {
    TestRig rig;
    frmUName model(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    qt::UNameView view(model, nullptr);
    view.show();
    // The hyphen is what makes the name invalid. The rig's platform records the message text, so
    // the refusal can be checked without a message box waiting for a click.
    view.Combo()->lineEdit()->setText("Bob-1");
    view.OKButton()->click();
    EXPECT_FALSE(model.Unloaded());
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(
        rig.platform.MessageTexts(),
        std::vector<std::string>{"Invalid user name.\nUse only letters, numbers and spaces."});
    // With the whole refused name selected, the next key typed replaces it.
    EXPECT_EQ(view.Combo()->lineEdit()->selectedText(), "Bob-1");
}

// Types into the name box as the keyboard does, so that the box's inline
// completion runs.
void Press(QWidget* w, int key, const QString& text = {}) {
    // The line edit inserts the event's text, not its key code, so letters need the text argument;
    // for Enter and Return it stays empty. sendEvent delivers synchronously, so the effects can be
    // checked as soon as Press returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

TEST(UNameViewTest, OneEnterIsOKAlsoAfterTheNameWasCompleted) {
    TestRig rig;
    // A single known user makes the completion certain: "An" can only become "Annabel".
    std::ofstream(rig.folder / "Annabel.SCR");
    frmUName model(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    model.Form_Load();
    qt::UNameView view(model, nullptr);
    view.show();
    QLineEdit* edit = view.Combo()->lineEdit();
    // Starts from an empty box whatever Form_Load has put there, so that the two letters are all
    // that was typed.
    edit->clear();
    // The keys go to the box, which hands them to its line edit.
    for (const char* c : {"A", "n"}) Press(view.Combo(), QKeySequence(QString(c))[0].key(), c);
    // The box completes "An" to the known name, the tail selected.
    ASSERT_EQ(edit->text(), "Annabel");
    // Two of the seven letters were typed, so the other five are the selected tail.
    ASSERT_EQ(edit->selectedText(), "nabel");
    // Return is pressed just once while the completed tail is still selected. It must not be used
    // up by accepting the completion: the same key also has to run OK, and with the full name
    // rather than the typed "An".
    Press(view.Combo(), Qt::Key_Return);
    EXPECT_TRUE(model.Unloaded());
    EXPECT_EQ(model.Result(), "Annabel");
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

TEST(UNameViewTest, EnterOnARefusedNameKeepsTheDialogOpen) {
    TestRig rig;
    frmUName model(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    qt::UNameView view(model, nullptr);
    view.show();
    view.Combo()->lineEdit()->setText("Bob-1");
    // Key_Enter is the keypad's key, distinct from the Key_Return of the test above; both have to
    // act as OK.
    Press(view.Combo(), Qt::Key_Enter);
    EXPECT_FALSE(model.Unloaded());
    // Exactly one message shows that the key ran OK once. If the box and the default button both
    // acted on it, the refusal would appear twice.
    EXPECT_EQ(rig.platform.MessageTexts().size(), 1u);
    EXPECT_TRUE(view.isVisible());
}

TEST(UNameViewTest, EscIsCancel) {
    TestRig rig;
    frmUName model(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    qt::UNameView view(model, nullptr);
    view.show();
    view.Combo()->lineEdit()->setText("Ann");
    // QDialog calls reject() for Esc. The name typed before it must not leak out: the result is
    // empty although the box held "Ann".
    view.reject();
    EXPECT_TRUE(model.Unloaded());
    EXPECT_EQ(model.Result(), "");
    EXPECT_FALSE(view.isVisible());
}

TEST(PreferencesViewTest, ShowsTheModelAndForwardsClicks) {
    TestRig rig;
    // The user name has to be set before the default button is clicked below, since it names the
    // file written there, Ann.DEF.
    rig.g.UserName = "Ann";
    frmPreferences model;
    BindPreferences(rig.ctx, model);
    // Disabled before the view exists, so the view must take the state over while it is being
    // built. The box stays checked: disabling must not clear its value.
    model.chkDoubling.SetEnabled(false);
    qt::PreferencesView view(model, nullptr);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Preferences");
    auto* white = qobject_cast<QRadioButton*>(view.WidgetOf(model.optWhite));
    auto* black = qobject_cast<QRadioButton*>(view.WidgetOf(model.optBlack));
    auto* doubling = qobject_cast<QCheckBox*>(view.WidgetOf(model.chkDoubling));
    auto* defeated = qobject_cast<QCheckBox*>(view.WidgetOf(model.chkDefeatDoubles));
    // A failed cast gives null, so this stops the test before a missing or wrongly typed widget is
    // used.
    ASSERT_TRUE(white && black && doubling && defeated);
    // Qt keeps radio buttons exclusive among those with the same parent. Sitting inside the frame
    // is what separates the colour choice from the options of other frames.
    EXPECT_EQ(white->parentWidget(), view.WidgetOf(model.fraColor));
    EXPECT_EQ(qobject_cast<QGroupBox*>(view.WidgetOf(model.fraColor))->title(), "Color");
    EXPECT_TRUE(black->isChecked());
    EXPECT_FALSE(doubling->isEnabled());
    EXPECT_TRUE(doubling->isChecked());
    EXPECT_EQ(defeated->toolTip().toStdString(), model.chkDefeatDoubles.ToolTip);
    EXPECT_TRUE(qobject_cast<QPushButton*>(view.WidgetOf(model.cmdDone))->isDefault());

    // One click has to change four things in step: both options in the model and both buttons on
    // the screen.
    white->click();
    EXPECT_TRUE(model.optWhite.Checked());
    EXPECT_FALSE(model.optBlack.Checked());
    EXPECT_FALSE(black->isChecked());
    defeated->click();
    EXPECT_TRUE(model.chkDefeatDoubles.Checked());
    EXPECT_TRUE(defeated->isChecked());

    // Saving the defaults writes the file at once and leaves the dialog open.
    qobject_cast<QPushButton*>(view.WidgetOf(model.cmdDefault))->click();
    EXPECT_TRUE(fs::exists(rig.folder / "Ann.DEF"));
    EXPECT_TRUE(view.isVisible());
}

TEST(PreferencesViewTest, ArrowKeysChooseWithinAFrame) {
    TestRig rig;
    frmPreferences model;
    BindPreferences(rig.ctx, model);
    qt::PreferencesView view(model, nullptr);
    view.show();
    // Qt reports a focus widget only for the active window, and activation may arrive as an event.
    // That is why events are processed before the focus is checked, and the test is skipped where
    // no focus is given.
    view.activateWindow();
    auto* black = qobject_cast<QRadioButton*>(view.WidgetOf(model.optBlack));
    auto* white = qobject_cast<QRadioButton*>(view.WidgetOf(model.optWhite));
    ASSERT_TRUE(black && white);
    black->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != black) GTEST_SKIP() << "no keyboard focus on this platform";
    // An arrow key in a group of radio buttons moves the focus and checks the button it reaches,
    // so the model must hear of a choice made without a click.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(black, &down);
    EXPECT_TRUE(model.optWhite.Checked());
    EXPECT_FALSE(model.optBlack.Checked());
    EXPECT_TRUE(white->isChecked());
    EXPECT_FALSE(black->isChecked());
}

TEST(PreferencesViewTest, OpeningAndTabLandOnAFramesChosenButton) {
    TestRig rig;
    frmPreferences model;
    BindPreferences(rig.ctx, model);
    model.SetChoices(PreferenceChoices{false, true, true, false});  // counter-clockwise
    qt::PreferencesView view(model, nullptr);
    view.show();
    view.activateWindow();
    auto* black = qobject_cast<QRadioButton*>(view.WidgetOf(model.optBlack));
    auto* clock = qobject_cast<QRadioButton*>(view.WidgetOf(model.optClock));
    auto* counter = qobject_cast<QRadioButton*>(view.WidgetOf(model.optCounter));
    ASSERT_TRUE(black && clock && counter);
    QApplication::processEvents();
    // The dialog opens on a chosen option, where a stray Space changes nothing.
    if (auto* opening = qobject_cast<QRadioButton*>(QApplication::focusWidget())) {
        EXPECT_TRUE(opening->isChecked());
    }
    // Puts the focus into the other frame first, so that the next step enters the direction frame
    // from outside, as Tab would.
    black->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != black) GTEST_SKIP() << "no keyboard focus on this platform";
    clock->setFocus(Qt::TabFocusReason);  // where Tab from the colour frame goes
    // The clockwise button received the focus but is not the chosen one, so the focus moves on to
    // the frame's checked button. The choice itself must stay as it was.
    EXPECT_EQ(QApplication::focusWidget(), counter);
    EXPECT_TRUE(model.optCounter.Checked());
}

TEST(PreferencesViewTest, OnlyOKCloses) {
    TestRig rig;
    frmPreferences model;
    BindPreferences(rig.ctx, model);
    qt::PreferencesView view(model, nullptr);
    view.show();
    // Esc arrives as reject() and the close box as close(); the dialog has to refuse both and stay
    // visible.
    view.reject();
    EXPECT_TRUE(view.isVisible());
    view.close();
    EXPECT_TRUE(view.isVisible());
    qobject_cast<QPushButton*>(view.WidgetOf(model.cmdDone))->click();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(rig.g.HumanLight, 0);
}

// Registration has to run before the lookups, which find a factory by the form's name. A factory
// returns an owning pointer; the temporary lives until its statement ends, so the view can still
// be examined there.
TEST(StoreViews, RegisteredByFormName) {
    qt::RegisterStoreViews();
    TestRig rig;
    frmUName uname(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    frmPreferences prefs;
    const qt::FormViewFactory* u = qt::FindFormView("frmUName");
    const qt::FormViewFactory* p = qt::FindFormView("frmPreferences");
    ASSERT_TRUE(u && p);
    EXPECT_TRUE(dynamic_cast<qt::UNameView*>((*u)(uname, nullptr).get()));
    EXPECT_TRUE(dynamic_cast<qt::PreferencesView*>((*p)(prefs, nullptr).get()));
    // A factory given a form of another type returns null instead of a view on the wrong model.
    EXPECT_EQ((*u)(prefs, nullptr), nullptr);
}

}  // namespace
}  // namespace lodrin::test
