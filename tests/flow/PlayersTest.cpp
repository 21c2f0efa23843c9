// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/UserData.h"
#include "store/Players.h"
#include "store/UserFiles.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"
#include "ui/frmUName.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// The user types `text` into the combo box and presses OK, then, when the
// name was refused, Cancel.
std::function<void(Form&)> TypeAndOK(std::string text) {
    return [text](Form& f) {
        auto& d = dynamic_cast<frmUName&>(f);
        d.cmbUName.SetText(text);
        d.cmdOK_Click();
        // An accepted name has already unloaded the dialog, so Cancel is pressed only while it is
        // still open. Without it a refused name would leave the modal call with no result to
        // return.
        if (!d.Unloaded()) d.cmdCancel_Click();
    };
}

TEST(UserName, EachRefusalSaysWhatIsAllowed) {
    // Each pair is the text typed and the second line of the refusal. The blanks pin the order of
    // the checks: 40 of them exceed the limit of 32 and get the length message, while 3 pass it
    // and fail for want of a letter or number.
    const std::pair<std::string, std::string> cases[] = {
        {"Bob-1", "Use only letters, numbers and spaces."},
        {std::string(300, 'a'), "Use at most 32 letters, numbers and spaces."},
        {std::string(40, ' '), "Use at most 32 letters, numbers and spaces."},
        {"   ", "Use at least one letter or number."},
    };
    for (const auto& [name, second] : cases) {
        TestRig rig;
        // The dialog is built and driven directly, not through the platform's modal call, so its
        // state can still be read after the refusal.
        frmUName d(rig.platform, {}, {});
        d.Form_Load();
        d.cmbUName.SetText(name);
        d.cmdOK_Click();
        EXPECT_FALSE(d.Unloaded());
        EXPECT_EQ(d.Result(), "");
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        EXPECT_EQ(rig.platform.messages[0].text, "Invalid user name.\n" + second);
        EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
        // The selection covers the whole text, 300 characters for the longest case, so the dialog
        // does not cut an overlong name to the limit.
        EXPECT_EQ(d.SelLength, static_cast<int>(name.size()));
    }
}

TEST(UserName, OKAcceptsValidNamesUnchanged) {
    // Blanks around a name are kept as typed. The empty name passes OK without a message, although
    // a name of blanks alone is refused.
    for (const char* name : {"Bob 1", " Bob ", ""}) {
        TestRig rig;
        rig.platform.formActions.push_back(TypeAndOK(name));
        AskUserName(rig.ctx);
        EXPECT_EQ(rig.g.UserName, name);
        EXPECT_TRUE(rig.platform.messages.empty());
        EXPECT_EQ(rig.platform.modalForms, std::vector<std::string>{"frmUName"});
    }
}

TEST(UserName, RefusedNameShowsTheMessageAndSelectsTheText) {
    TestRig rig;
    frmUName d(rig.platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    d.Form_Load();
    d.cmbUName.SetText("Bob-1");
    d.cmdOK_Click();
    EXPECT_FALSE(d.Unloaded());
    EXPECT_EQ(d.Result(), "");
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text,
              "Invalid user name.\nUse only letters, numbers and spaces.");
    EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    // The five characters of "Bob-1" are selected from the start, so the next thing typed replaces
    // the refused name.
    EXPECT_EQ(d.SelStart, 0);
    EXPECT_EQ(d.SelLength, 5);
    // The user corrects it and tries again.
    d.cmbUName.SetText("Bob 1");
    // The same dialog takes a second OK: a refusal leaves the form usable and the result empty
    // until a valid name is accepted.
    d.cmdOK_Click();
    EXPECT_TRUE(d.Unloaded());
    EXPECT_EQ(d.Result(), "Bob 1");
}

TEST(UserName, CancelGivesTheEmptyName) {
    TestRig rig;
    WriteText(rig.folder / "LastPlayer.TXT", "Ann\r\n");
    rig.platform.formActions.push_back([](Form& f) {
        auto& d = dynamic_cast<frmUName&>(f);
        // The last player is offered without the file's line ending. It is only a suggestion,
        // since Cancel must not return it.
        EXPECT_EQ(d.cmbUName.Text(), "Ann");
        d.cmdCancel_Click();
    });
    // A name set beforehand shows that Cancel overwrites the user name with the empty one instead
    // of leaving the old value standing.
    rig.g.UserName = "x";
    AskUserName(rig.ctx);
    EXPECT_EQ(rig.g.UserName, "");
}

TEST(LastPlayer, RoundTrip) {
    for (const char* name : {"Ann", "Bob 1", "  Lead spaces", "x"}) {
        TestRig rig;
        rig.g.UserName = name;
        SaveLastPlayer(rig.ctx);
        EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), std::string(name) + "\r\n");
        std::string expected = name;
        // Leading blanks reach the file but are dropped on reading: "  Lead spaces" is stored with
        // both blanks and comes back as "Lead spaces". The names here all hold a character that is
        // not blank, so the search finds a position.
        expected.erase(0, expected.find_first_not_of(' '));
        EXPECT_EQ(ReadLastPlayer(rig.folder), expected);
        EXPECT_TRUE(rig.platform.messages.empty());
    }
}

TEST(LastPlayer, WrittenWholeOverALongerOne) {
    TestRig rig;
    // The old text is longer on purpose. Writing the four bytes of the new line over it in place
    // would leave "body Else Entirely" and the second line behind.
    WriteText(rig.folder / "LastPlayer.TXT", "Somebody Else Entirely\r\nmore\r\n");
    rig.g.UserName = "Al";
    SaveLastPlayer(rig.ctx);
    EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), "Al\r\n");
}

TEST(LastPlayer, UnwritableFileSaysSoAndStartUpGoesOn) {
    TestRig rig;
    rig.g.UserName = "Ann";
    // A folder under the file's name makes the write fail whatever the permissions, even for the
    // superuser. The checks below are reached only because the failure is reported in a box and
    // not thrown.
    fs::create_directory(rig.folder / "LastPlayer.TXT");
    SaveLastPlayer(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text,
              "Couldn't write Player info to " + (rig.folder / "LastPlayer.TXT").string());
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
}

// The current user is "Me", so any other name gets past the check that protects the player in
// play.
struct DeleteRig : TestRig {
    DeleteRig() { g.UserName = "Me"; }
    // The settings use two key forms: the speeds are stored under the name plus a suffix, the
    // ThreeD entry under the bare name. Deleting a user has to clear both.
    void GiveSettings(const std::string& name) {
        for (const char* k : {".Dice", ".Other", ".Pieces"})
            settings.SaveSetting("Lodrin", "Speed", name + k, "5");
        settings.SaveSetting("Lodrin", "ThreeD", name, "True");
    }
    // One byte in .REC or .ARC makes no recorded game, so deleting a user set up this way brings
    // no question about the games.
    void GiveFiles(const std::string& name) {
        for (const char* ext :
             {".SCR", ".BGS", ".DEF", ".BGC", ".LOG", ".REC", ".ARC", ".MOV", ".EXS"})
            WriteRaw(folder / (name + ext), {1});
    }
    // The dialog's action is queued first because DeleteUser shows the dialog and waits for it
    // within the call.
    void Delete(const std::string& name) {
        platform.formActions.push_back(TypeAndOK(name));
        DeleteUser(ctx);
    }
};

TEST(DeleteUser, RemovesEveryFileAndSetting) {
    DeleteRig rig;
    rig.GiveFiles("Ann");
    rig.GiveSettings("Ann");
    rig.GiveFiles("Me");
    rig.GiveSettings("Me");
    // "Annie" begins with "Ann", so a deletion that matched keys by prefix alone would take this
    // setting too.
    rig.settings.SaveSetting("Lodrin", "Speed", "Annie.Dice", "3");
    rig.platform.formActions.push_back([](Form& f) {
        auto& d = dynamic_cast<frmUName&>(f);
        EXPECT_EQ(d.Label1.Text(), "Delete which user?");
        d.cmbUName.SetText("Ann");
        d.cmdOK_Click();
    });
    DeleteUser(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Successfully deleted user 'Ann.'"});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);
    for (const char* ext :
         {".SCR", ".BGS", ".DEF", ".BGC", ".LOG", ".REC", ".ARC", ".MOV", ".EXS"}) {
        EXPECT_FALSE(fs::exists(rig.folder / (std::string("Ann") + ext))) << ext;
        EXPECT_TRUE(fs::exists(rig.folder / (std::string("Me") + ext))) << ext;
    }
    EXPECT_FALSE(rig.settings.Has("Speed", "Ann.Dice"));
    EXPECT_FALSE(rig.settings.Has("ThreeD", "Ann"));
    EXPECT_TRUE(rig.settings.Has("Speed", "Annie.Dice"));
    EXPECT_TRUE(rig.settings.Has("ThreeD", "Me"));
    EXPECT_EQ(rig.g.UserName, "Me");
}

TEST(DeleteUser, OnlyAScoresFileIsStillASuccess) {
    DeleteRig rig;
    // An empty scores file is enough to make the name a known user.
    WriteRaw(rig.folder / "Ann.SCR", {});
    WriteRaw(rig.folder / "Ann.SCR.tmp", {});  // left by a crash while writing
    rig.Delete("Ann");
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Successfully deleted user 'Ann.'"});
    EXPECT_TRUE(FilesIn(rig.folder).empty());
}

TEST(DeleteUser, OnlySettingsIsStillASuccess) {
    DeleteRig rig;
    // The entry's presence makes the user known, not its value: "False" counts as much as "True".
    rig.settings.SaveSetting("Lodrin", "ThreeD", "Ann", "False");
    rig.Delete("Ann");
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Successfully deleted user 'Ann.'"});
    EXPECT_FALSE(rig.settings.Has("ThreeD", "Ann"));
}

TEST(DeleteUser, UnknownNameIsReported) {
    DeleteRig rig;
    // Only a longer name that starts the same way exists, which must not make "Ann" known.
    rig.GiveFiles("Annie");
    rig.Delete("Ann");
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "'Ann' is not a known user.");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(fs::exists(rig.folder / "Annie.SCR"));
}

TEST(DeleteUser, TheCurrentUserCannotBeDeleted) {
    DeleteRig rig;
    rig.GiveFiles("Me");
    rig.GiveSettings("Me");
    // "Me" is a valid name, so the dialog accepts it and the refusal comes from the deletion
    // itself.
    rig.Delete("Me");
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Cannot delete the current user!"});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(fs::exists(rig.folder / "Me.SCR"));
    EXPECT_TRUE(rig.settings.Has("ThreeD", "Me"));
    // Case counts: "me" is someone else, and unknown.
    rig.Delete("me");
    EXPECT_EQ(rig.platform.MessageTexts().back(), "'me' is not a known user.");
}

TEST(DeleteUser, CancelDoesNothing) {
    DeleteRig rig;
    rig.GiveFiles("Ann");
    rig.platform.formActions.push_back(
        [](Form& f) { dynamic_cast<frmUName&>(f).cmdCancel_Click(); });
    DeleteUser(rig.ctx);
    // Cancelling is silent: the empty name is not reported as an unknown user.
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(fs::exists(rig.folder / "Ann.SCR"));
    EXPECT_EQ(rig.g.UserName, "Me");
}

TEST(DeleteUser, NamesOutsideTheRuleNeverReachAFile) {
    DeleteRig rig;
    const fs::path outside = rig.folder / "sub";
    fs::create_directory(outside);
    WriteRaw(outside / "x.SCR", {});
    // With the data folder one level down, "../sub/x" plus ".SCR" leads back to the file just
    // written. A name used in a path unchecked would therefore find a real file to delete.
    rig.ctx.dataFolder = outside;
    // Through the dialog the name is refused before anything is deleted.
    rig.Delete("../sub/x");
    EXPECT_EQ(
        rig.platform.MessageTexts(),
        std::vector<std::string>{"Invalid user name.\nUse only letters, numbers and spaces."});
    // Called directly, it is no known user either.
    DeleteUserNamed(rig.ctx, "../sub/x");
    EXPECT_EQ(rig.platform.MessageTexts().back(), "'../sub/x' is not a known user.");
    EXPECT_TRUE(fs::exists(outside / "x.SCR"));
}

TEST(DeleteUser, AFileThatCannotBeDeletedIsReportedAndTheRestGoesOn) {
    DeleteRig rig;
    // A folder stands where the log file would be, so this one deletion fails while the scores
    // file and the settings can still go.
    fs::create_directory(rig.folder / "Ann.LOG");
    WriteRaw(rig.folder / "Ann.SCR", {});
    rig.GiveSettings("Ann");
    rig.Delete("Ann");
    const auto texts = rig.platform.MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    // Only the fixed parts of the message are compared; the error number and the text in brackets
    // are left open.
    EXPECT_EQ(texts[0].rfind("An error (#", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(") occurred while deleting user 'Ann' ("), std::string::npos);
    EXPECT_NE(texts[0].find("). Contact the author for assistance."), std::string::npos);
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(texts[1], "Successfully deleted user 'Ann.'");
    EXPECT_FALSE(fs::exists(rig.folder / "Ann.SCR"));
    EXPECT_FALSE(rig.settings.Has("ThreeD", "Ann"));
}

// A game of the record, as the file holds it.
std::string RecordedGame(const std::string& started) {
    // Only the start time varies, and the text closes with its own "end" line, so several results
    // can be joined into one record.
    return "game: " + started +
           "\nplayer: Ann\ndirection: clockwise\ndoubling: on\ndoubles defeated: off\n"
           "level: Standard\nopening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\n"
           "human: concedes\nresult: computer wins single, 1 point\nend\n";
}

TEST(DeleteUser, AsksFirstWhetherTheRecordedGamesGoToo) {
    const struct {
        // The question counts record and archive together: 2 games in the record and 1 in the
        // archive make 3. A single game takes the singular wording.
        int recorded;  // games in the record; one more in the archive when 2
        MsgAnswer answer;
        const char* question;  // null: none asked
        bool kept;
    } cases[] = {
        {2, MsgAnswer::No, "Delete the 3 recorded games of Ann too?", true},
        {2, MsgAnswer::Yes, "Delete the 3 recorded games of Ann too?", false},
        {1, MsgAnswer::Yes, "Delete the 1 recorded game of Ann too?", false},
        {0, MsgAnswer::Yes, nullptr, false},
    };
    for (const auto& c : cases) {
        DeleteRig rig;
        rig.GiveSettings("Ann");
        WriteRaw(rig.folder / "Ann.SCR", {1, 0, 0, 0});
        std::string record;
        for (int i = 0; i < c.recorded; ++i)
            record += RecordedGame("2026-12-2" + std::to_string(i) + " 10:00:00");
        // With no games the record file is still written, but empty. It prompts no question and is
        // deleted with the rest.
        WriteText(rig.folder / "Ann.REC", record);
        if (c.recorded == 2) WriteText(rig.folder / "Ann.ARC", RecordedGame("2026-12-01 09:00:00"));
        rig.platform.messageAnswers.push_back(c.answer);
        rig.Delete("Ann");
        std::vector<std::string> texts;
        if (c.question) texts.push_back(c.question);
        texts.push_back("Successfully deleted user 'Ann.'");
        EXPECT_EQ(rig.platform.MessageTexts(), texts) << c.recorded;
        if (c.question) {
            EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Question);
            EXPECT_EQ(rig.platform.messages[0].buttons, MsgButtons::YesNo);
        }
        // Answering No keeps the record and the archive only; the scores and settings go whichever
        // answer is given.
        EXPECT_EQ(fs::exists(rig.folder / "Ann.REC"), c.kept) << c.recorded;
        EXPECT_EQ(fs::exists(rig.folder / "Ann.ARC"), c.kept && c.recorded == 2);
        EXPECT_FALSE(fs::exists(rig.folder / "Ann.SCR"));
        EXPECT_FALSE(rig.settings.Has("ThreeD", "Ann"));
    }
}

// The current user, an unknown name and a refused one are asked nothing.
TEST(DeleteUser, NoQuestionBeforeARefusal) {
    DeleteRig rig;
    // The record holds a real game, so a question would appear here if the games were counted
    // before the current user is refused.
    WriteText(rig.folder / "Me.REC", RecordedGame("2026-12-20 10:00:00"));
    rig.Delete("Me");
    // The dialog would refuse the full stop, so the name is passed directly to reach the
    // deletion's own check.
    DeleteUserNamed(rig.ctx, "Ann.");
    EXPECT_EQ(rig.platform.MessageTexts(),
              (std::vector<std::string>{"Cannot delete the current user!",
                                        "'Ann.' is not a known user."}));
    EXPECT_TRUE(fs::exists(rig.folder / "Me.REC"));
}

}  // namespace
}  // namespace lodrin::test
