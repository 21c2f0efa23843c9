// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the main window: walking Qt's accessibility
// tree from the window reads each point's pieces, the bars, the dice and the
// status line, and follows the board as it changes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <map>
#include <memory>
#include <string>

#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/BoardLook.h"
#include "display/Colours.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "support/Fakes.h"
#include "ui/Env.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"

namespace lodrin::qt {
namespace {

// Draws a board in a real MainView and checks what its accessibility tree says. The fixture's game
// state goes through BoardDisplay into the window's model and on to the view; Tree() then flattens
// the view's accessible nodes into a map by name. That map is a snapshot, so a test has to redraw
// after changing the state and call Tree() again to see the change.
struct Found {
    std::string description;
    std::string value;
    QRect rect;     // on the screen
    int count = 0;  // how many nodes carry the name
};

// Every node under `node` by its accessible name.
void Walk(QAccessibleInterface* node, std::map<std::string, Found>& out, int depth = 0) {
    // Null children are skipped, and the depth limit ends the walk even if the tree were to loop
    // back on itself.
    if (!node || depth > 20) return;
    const std::string name = node->text(QAccessible::Name).toStdString();
    // A node without a name is left out of the map, but its children are still visited.
    if (!name.empty()) {
        // If a name turns up twice the later node overwrites the earlier one's texts, and the
        // count is what reveals the duplicate.
        Found& f = out[name];
        f.description = node->text(QAccessible::Description).toStdString();
        f.value = node->text(QAccessible::Value).toStdString();
        f.rect = node->rect();
        ++f.count;
    }
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), out, depth + 1);
}

class AccessibilityTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the state, model, settings and
    // platform must come before the Env made from them, and the view goes first at the end.
    GameState g;
    frmMain model;
    frmMainEvents events;
    test::FakeSettings settings;
    QtPlatform platform{settings};
    Env env{g, platform, settings, model, ".", "."};
    BoardLook look;
    BoardDisplay display{env, look};
    std::unique_ptr<MainView> view;

    void SetUp() override {
        // A request to end the program throws into the test instead of ending the test process.
        platform.terminate = [] { throw ProgramEnded{}; };
        model.mnuBoardSize.SetValue(100);
        view = std::make_unique<MainView>(model, events, platform,
                                          QStringLiteral(LODRIN_PROGRAM_FOLDER));
        platform.SetMainWindow(view.get());
        view->show();
        SetDefaultColours(g, look);
        SetUpNewGame(g);
        g.Turn = Human;
    }
    // Runs before the members are destroyed, so the platform is not left pointing at a deleted
    // window.
    void TearDown() override { platform.SetMainWindow(nullptr); }

    std::map<std::string, Found> Tree() {
        std::map<std::string, Found> found;
        Walk(QAccessible::queryAccessibleInterface(view.get()), found);
        return found;
    }
};

TEST_F(AccessibilityTest, TheTreeReadsEveryPointTheBarsTheDiceAndTheStatus) {
    display.RedrawBoard();
    g.Dice(1) = 6;
    g.Dice(2) = 4;
    display.DrawDie(1, 1, 6, Human);
    display.DrawDie(2, 1, 4, Human);
    display.DescribeDice(Human, Human);
    model.txtStatus.SetText(" Move piece(s)");

    // Both directions are drawn, because the points swap columns while their names and pieces must
    // stay the same.
    for (int direction : {1, 0}) {
        g.ComputerClockwise = direction;
        display.RedrawBoard();
        const auto tree = Tree();
        // The starting position from the human's side.
        const std::map<int, std::string> pieces = {
            {24, "2 of your pieces"}, {13, "5 of your pieces"}, {8, "3 of your pieces"},
            {6, "5 of your pieces"},  {1, "2 of my pieces"},    {12, "5 of my pieces"},
            {17, "3 of my pieces"},   {19, "5 of my pieces"},   {2, "no pieces"},
            {20, "no pieces"}};
        for (int p = 1; p <= 24; ++p) {
            const std::string name = "Point " + std::to_string(p);
            // Stops the test on a missing name, since at() below would throw.
            ASSERT_EQ(tree.count(name), 1u) << name;
            EXPECT_EQ(tree.at(name).count, 1) << name;
            // The point is read where it is drawn: over its column.
            static const char* const areas[] = {"", "picLowerRightBoard", "picLowerLeftBoard",
                                                "picUpperLeftBoard", "picUpperRightBoard"};
            // Quadrants are numbered from 1, hence the empty first entry in the list.
            QWidget* area = view->WidgetOf(areas[QuadrantOfPoint(g, p)]);
            // The accessible rectangle is in screen coordinates, so the column's position is
            // turned into the widget's pixels and then mapped to the screen.
            const QPoint centre = area->mapToGlobal(
                QPoint(PieceX(ColumnOfPoint(direction, p)) / 15, area->height() / 2));
            EXPECT_TRUE(tree.at(name).rect.contains(centre)) << name << " direction " << direction;
            auto it = pieces.find(p);
            // Points not in the map are checked for presence and place, not for their pieces.
            if (it != pieces.end()) {
                EXPECT_EQ(tree.at(name).description, it->second) << name;
            }
        }
        ASSERT_EQ(tree.count("Your bar"), 1u);
        EXPECT_EQ(tree.at("Your bar").description, "no pieces");
        ASSERT_EQ(tree.count("First die"), 1u);
        EXPECT_EQ(tree.at("First die").description,
                  "6, your roll; the dice left to play are 6 and 4");
        ASSERT_EQ(tree.count("Second die"), 1u);
        EXPECT_EQ(tree.at("Second die").description,
                  "4, your roll; the dice left to play are 6 and 4");
        ASSERT_EQ(tree.count("Status line"), 1u);
        // The status line carries its text as the value, leading space included, where the points
        // and dice use the description.
        EXPECT_EQ(tree.at("Status line").value, " Move piece(s)");
        ASSERT_EQ(tree.count("Your pieces borne off"), 1u);
        EXPECT_EQ(tree.at("Your pieces borne off").description, "0 pieces");
    }
}

TEST_F(AccessibilityTest, AStepAndAHitAreReadAsTheyAreDrawn) {
    // A blot of the computer's on 20 hit from 24.
    g.Board.Pt(19).Count = 4;
    g.Board.Pt(20) = {1, Computer};
    display.RedrawBoard();
    EXPECT_EQ(Tree().at("Point 20").description, "1 piece of mine");

    // This changes the board alone; the tree follows once the touched parts are redrawn.
    ApplyStepOn(g.Board, Human, 24, 20);
    display.RedrawParts(Computer, 0, 24, 20, false);
    const auto tree = Tree();
    // The program speaks as the computer, so "mine" is the computer's and "yours" the human's: the
    // hit changes the owner on 20 and puts the blot on "My bar".
    EXPECT_EQ(tree.at("Point 20").description, "1 piece of yours");
    EXPECT_EQ(tree.at("Point 24").description, "1 piece of yours");
    EXPECT_EQ(tree.at("My bar").description, "1 piece of mine");

    display.ClearDice();
    EXPECT_EQ(Tree().at("First die").description, "not rolled");
}

}  // namespace
}  // namespace lodrin::qt
