/*
 * Drives a Game through its window handlers and checks what reaches the fake platform and
 * settings: the messages shown and the values stored. Each test gets a fresh Game over its own
 * temporary folder, with a user name set first because settings are stored under it. A toolbar
 * click arrives as a text key. A guarded command looks at its menu item and, if that is disabled,
 * shows one message with the reason instead of running.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "flow/Game.h"
#include "support/Fakes.h"

namespace lodrin {
namespace {

class GameTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lodrin-game-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    test::FakePlatform platform;
    test::FakeSettings settings;
    std::unique_ptr<Game> game;

    void SetUp() override {
        std::filesystem::create_directories(folder);
        // Built here and not as a plain member, so that the folder exists before the Game receives
        // it.
        game = std::make_unique<Game>(platform, settings, folder, folder);
        game->State().UserName = "Ann";
    }
    void TearDown() override {
        // The Game goes first, while its folder and the fakes it refers to still exist. The error
        // code keeps a failed removal from throwing.
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Addresses are compared because equal copies would not do: a change made through the context must
// be seen by the Game and the fakes.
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
        // Disabling the menu item is enough to get the refusal; the dice and the turn are left as
        // they were.
        c.menu->SetEnabled(false);
        platform.messages.clear();
        game->Toolbar1_ButtonClick(c.key);
        ASSERT_EQ(platform.messages.size(), 1u) << c.key;
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(platform.messages[0].title, c.title);
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(platform.messages[0].buttons, MsgButtons::OK);
    }
}

// The first row meets two reasons at once, doubling switched off and the cube owned by the
// computer (1), and must give the former. With the human as owner (2) neither applies, which
// leaves the reason about timing.
TEST_F(GameTest, TheDoubleButtonGivesTheReasonInItsOrder) {
    GameState& g = game->State();
    game->Main().mnuDouble.SetEnabled(false);
    const struct {
        bool doubling;
        int owner;
        const char* text;
    } cases[] = {
        {false, 1, "You chose not to permit doubling during this game."},
        {true, 1, "You may not propose a double; I own the doubling cube."},
        {true, 2,
         "You may propose a double only at the beginning of a turn, before the dice have been "
         "rolled."},
    };
    for (const auto& c : cases) {
        g.DoublingEnabled = c.doubling;
        g.CubeOwner = c.owner;
        platform.messages.clear();
        game->Toolbar1_ButtonClick("double");
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(platform.messages[0].title, "Lodrin [Double Stakes]");
    }
}

TEST_F(GameTest, UnguardedButtonsRunTheirCommandAtAnyMoment) {
    game->Main().mnuDisplay.SetEnabled(false);  // the scores show regardless
    game->Toolbar1_ButtonClick("shoscore");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Scores");
    platform.messages.clear();
    // An unknown or empty key is ignored without a message.
    game->Toolbar1_ButtonClick("nothing");
    game->Toolbar1_ButtonClick("");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GameTest, TheCustomisedToolbarIsSavedForTheUser) {
    game->Main().Toolbar1.SetText("3,2,1,4,5,6,7,8,9,10,11,12,13");
    game->Toolbar1_Change();
    EXPECT_EQ(settings.Get("Ann", "Toolbar1"), "3,2,1,4,5,6,7,8,9,10,11,12,13");
}

TEST_F(GameTest, ABoardSizeChoiceIsShownAndStored) {
    // The size is kept as a number in the menu but stored as text under the user's name.
    game->mnuBoardSize_Click(175);
    EXPECT_EQ(game->Main().mnuBoardSize.Value(), 175);
    EXPECT_EQ(settings.Get("Ann", "BoardSize"), "175");
}

}  // namespace
}  // namespace lodrin
