// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ai/GnubgId.h"
#include "flow/Game.h"
#include "flow/Phase.h"
#include "game/GameSetup.h"
#include "support/Fakes.h"
#include "support/TestRig.h"

namespace lodrin {
namespace {

// Runs a whole Game over the fake platform and settings that GameRig holds. The other members are
// references into rig, so rig has to be declared first. The user's name is set before each test
// because the stored settings are filed under it.
class GameTest : public ::testing::Test {
protected:
    test::GameRig rig;
    test::FakePlatform& platform = rig.platform;
    test::FakeSettings& settings = rig.settings;
    const std::filesystem::path& folder = rig.folder;
    std::unique_ptr<Game>& game = rig.game;

    void SetUp() override { game->State().UserName = "Ann"; }

    // A click on the toolbar button with this key, as the window gives it:
    // the button's command from the toolbar. No button, no command.
    void ClickToolbar(const std::string& key) {
        const Control* button = game->Main().ButtonByKey(key);
        // A button may also exist without a command, in which case CommandOf gives null and the
        // click does nothing.
        if (const CommandId* id = button ? frmMain::CommandOf(*button) : nullptr)
            game->Command_Click(*id, CommandSource::Toolbar, 0);
    }
};

// Addresses are compared, not values: a context holding a copy of the state would look equal at
// first and then drift from the game. The folder alone is compared by value.
TEST_F(GameTest, TheContextBindsTheOneStateModelAndPorts) {
    Context& ctx = game->Ctx();
    EXPECT_EQ(&ctx.g, &game->State());
    EXPECT_EQ(&ctx.main, &game->Main());
    EXPECT_EQ(&ctx.platform, &platform);
    EXPECT_EQ(&ctx.settings, &settings);
    EXPECT_EQ(&ctx.display, &game->BoardDisplay());
    EXPECT_EQ(ctx.folder, folder);
}

TEST_F(GameTest, ToolbarButtonsWhoseMenuItemIsDisabledRefuseWithTheReason) {
    frmMain& m = game->Main();
    const struct {
        const char* key;
        Control* menu;
        const char* text;
        const char* title;
    } cases[] = {
        {"suspend", &m.mnuSuspend,
         "Games can be suspended only at the beginning of a turn, before the dice have been "
         "rolled.",
         "Lodrin [Suspend Game]"},
        {"concede", &m.mnuConcede,
         "You may not concede a game during your opponent's turn, or while the dice are in "
         "motion.",
         "Lodrin [Concede Game]"},
        {"colors", &m.mnuColors,
         "Colors can be adjusted only at the beginning of a turn, before the dice have been "
         "rolled.",
         "Lodrin [Adjust Colors]"},
        {"suggest", &m.mnuSuggest,
         "Suggestions can be offered only after the dice have been rolled, and before any piece "
         "has been moved.",
         "Lodrin [Suggest Move]"},
    };
    for (const auto& c : cases) {
        // The refusal depends on the menu item being disabled, so the item is switched off
        // directly and no game has to be brought to the matching phase.
        c.menu->SetEnabled(false);
        platform.messages.clear();
        ClickToolbar(c.key);
        // Stops the test before messages[0] is read from an empty list.
        ASSERT_EQ(platform.messages.size(), 1u) << c.key;
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(platform.messages[0].title, c.title);
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(platform.messages[0].buttons, MsgButtons::OK);
    }
}

// The same commands refused from their menu items, buttons or keys say
// nothing: only the toolbar explains.
TEST_F(GameTest, CommandsRefusedElsewhereThanTheToolbarSayNothing) {
    for (CommandId id : {CommandId::mnuSuspend, CommandId::mnuConcede, CommandId::mnuColors,
                         CommandId::mnuSuggest, CommandId::mnuDouble, CommandId::cmdRollDice}) {
        for (CommandSource from : {CommandSource::Menu, CommandSource::Button}) {
            game->Command_Click(id, from, 0);
            // The list is not cleared between rounds, so one stray message fails this check from
            // there on; the number printed with the first failure is the command to look at.
            EXPECT_TRUE(platform.messages.empty()) << static_cast<int>(id);
        }
    }
}

// The reasons are tried in a fixed order: the Crawford game, doubling switched off, the computer
// owning the cube, and last the moment in the turn. Rows where several apply prove the order: with
// doubling off and the cube the computer's, the box speaks of the doubling choice.
TEST_F(GameTest, TheDoubleButtonGivesTheReasonInItsOrder) {
    GameState& g = game->State();
    game->Main().mnuDouble.SetEnabled(false);
    const struct {
        bool doubling;
        // 0 is nobody, 1 the computer and 2 the human.
        int owner;
        bool crawford;
        const char* text;
    } cases[] = {
        // The Crawford game's reason comes before every other.
        {true, 0, true, "No double may be offered in the Crawford game of a match."},
        {true, 1, true, "No double may be offered in the Crawford game of a match."},
        {false, 1, true, "No double may be offered in the Crawford game of a match."},
        {false, 1, false, "You chose not to permit doubling during this game."},
        {true, 1, false, "You may not propose a double; I own the doubling cube."},
        {true, 2, false,
         "You may propose a double only at the beginning of a turn, before the dice have been "
         "rolled."},
    };
    for (const auto& c : cases) {
        g.DoublingEnabled = c.doubling;
        g.CubeOwner = c.owner;
        // One side stands at 4 of 5, a point short of the match, as a Crawford game requires. The
        // other rows get an empty score, which also clears the Crawford flag left by the row
        // before.
        g.Match = c.crawford ? MatchScore{5, 4, 2, true} : MatchScore{};
        platform.messages.clear();
        ClickToolbar("double");
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(platform.messages[0].title, "Lodrin [Double Stakes]");
    }
}

TEST_F(GameTest, UnguardedButtonsRunTheirCommandAtAnyMoment) {
    game->Main().mnuDisplay.SetEnabled(false);  // the scores show regardless
    ClickToolbar("shoscore");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Scores");
    platform.messages.clear();
    // No button carries these keys, so no command is sent and no box appears.
    ClickToolbar("nothing");
    ClickToolbar("");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GameTest, TheCustomisedToolbarIsSavedForTheUser) {
    game->Main().Toolbar1.SetText("3,2,1,4,5,6,7,8,9,10,11,12,13");
    // The handler is called by hand, as the window would after the user rearranged the buttons.
    // The order is stored unchanged, with the user's name as the section; the board size below
    // goes under Players instead, with the name as part of the key.
    game->Toolbar1_Change();
    EXPECT_EQ(settings.Get("Ann", "Toolbar1"), "3,2,1,4,5,6,7,8,9,10,11,12,13");
}

TEST_F(GameTest, ABoardSizeChoiceIsShownAndStored) {
    // The last argument carries the size chosen; commands without a value are given 0 here.
    game->Command_Click(CommandId::mnuBoardSize, CommandSource::Menu, 175);
    EXPECT_EQ(game->Main().mnuBoardSize.Value(), 175);
    EXPECT_EQ(settings.Get("Players", "Ann.BoardSize"), "175");
}

TEST_F(GameTest, CopyPositionPutsTheGameOnTheClipboardAtAnyMoment) {
    GameState& g = game->State();
    SetUpNewGame(g);
    g.Turn = Human;
    game->Command_Click(CommandId::mnuCopyPosition, CommandSource::Menu, 0);
    // A literal, not the output of GnubgId, so a mistake in the encoding itself would show. The
    // check after the roll uses GnubgId and tests which values the command passes to it.
    EXPECT_EQ(platform.clipboard, "4HPwATDgc/ABMA:cAkAAAAAAAAA");

    // Rolled 6 and 5 with the computer's cube at 2: the dice go in; the item
    // is never disabled.
    g.Dice(1) = 6;
    g.Dice(2) = 5;
    // The phase tells that the dice have been rolled; before the roll they stay out of the ID.
    SetPhase(game->Ctx(), TurnPhase::Moving);
    g.CubeValue = 2;
    g.CubeOwner = Computer;
    EXPECT_TRUE(game->Main().mnuCopyPosition.Enabled());
    game->Command_Click(CommandId::mnuCopyPosition, CommandSource::Menu, 0);
    EXPECT_EQ(platform.clipboard, engine::GnubgId({StartingPosition(), Human, 2, Computer, 6, 5}));
    EXPECT_TRUE(platform.messages.empty());

    // In a match the ID carries the length, the score and the Crawford game,
    // and reads back so.
    for (const MatchScore m :
         {MatchScore{5, 2, 3, false}, MatchScore{7, 6, 2, true}, MatchScore{3, 2, 2, false}}) {
        g.Match = m;
        // The cube is not turned in a Crawford game, so that row keeps it at 1 in the middle. The
        // others have it at 2 on the computer's side.
        g.CubeValue = m.crawford ? 1 : 2;
        g.CubeOwner = m.crawford ? Nobody : Computer;
        game->Command_Click(CommandId::mnuCopyPosition, CommandSource::Menu, 0);
        std::string error;
        // Reads the clipboard back instead of comparing text, so each match value must survive
        // both directions. On failure error holds the reason, which the next check prints.
        const auto read = engine::FromGnubgId(platform.clipboard, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->match, m);
        // The 6 set before the loop is still on the die, so match and dice are carried together.
        EXPECT_EQ(read->die1, 6);
    }
}

}  // namespace
}  // namespace lodrin
