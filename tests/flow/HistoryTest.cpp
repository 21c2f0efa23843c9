// SPDX-License-Identifier: GPL-3.0-or-later
// The history window over the user's record file, through the fakes.
#include <gtest/gtest.h>

#include "flow/History.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "store/GameRecorder.h"
#include "store/History.h"
#include "store/MatExport.h"
#include "store/PlayerProfile.h"
#include "store/RecordArchive.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/TestRig.h"
#include "ui/frmHistory.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

struct HistoryRig {
    TestRig rig;
    fs::path file;
    HistoryRig() {
        rig.g.UserName = "Ann Lee";
        file = rig.folder / "Ann Lee.REC";
    }
    // Opens the window and does `act` in it.
    void Open(std::function<void(frmHistory&)> act) {
        rig.platform.formActions.push_back([act](Form& f) { act(dynamic_cast<frmHistory&>(f)); });
        ShowHistory(rig.ctx);
    }
};

GameRecord Unfinished(std::uint32_t seed, bool suspended) {
    GameRecord g = RandomGame(seed);
    g.result.reset();
    g.events.resize(6);
    if (suspended) {
        RecordEvent s;
        s.kind = RecordEventKind::Suspend;
        s.player = Human;
        g.events.push_back(s);
    }
    return g;
}

TEST(History, ListsTheGamesNewestFirstWithTheirResults) {
    HistoryRig h;
    GameRecord won = RandomGame(1);
    won.result = RecordResult{Human, ResultKind::Single, 1};
    // A game the computer won with a gammon, as played.
    GameRecord gammon;
    for (std::uint32_t seed = 2; !gammon.result || gammon.result->winner != Computer ||
                                 gammon.result->kind != ResultKind::Gammon;
         ++seed)
        gammon = RandomGame(seed, {true, false});
    gammon.level = "Expert";
    GameRecord resumed = RandomGame(3);
    resumed.resumedAt = StartingPosition();
    // A game recorded before the levels has no level line.
    std::string old = FormatGame(Unfinished(4, true));
    const std::size_t levelLine = old.find("level: Standard\n");
    ASSERT_NE(levelLine, std::string::npos);
    old.erase(levelLine, std::string("level: Standard\n").size());
    WriteText(h.file, FormatGame(won) + FormatGame(gammon) + FormatGame(resumed) + old +
                          FormatGame(Unfinished(5, false)));
    std::vector<HistoryRow> rows;
    h.Open([&](frmHistory& f) { rows = f.Rows; });
    EXPECT_TRUE(h.rig.platform.messages.empty());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].result, "Not finished");
    EXPECT_EQ(rows[1].result, "Suspended");
    EXPECT_EQ(rows[3].result, "I gammoned you");
    EXPECT_EQ(rows[3].points, gammon.result->points);
    EXPECT_EQ(rows[3].cube, gammon.FinalCube());
    EXPECT_EQ(rows[3].moves, gammon.MoveCount());
    EXPECT_EQ(rows[3].date, gammon.started);
    EXPECT_EQ(rows[4].result, "You won");
    // Games not finished are no match's games.
    EXPECT_FALSE(rows[0].exportable);
    EXPECT_FALSE(rows[1].exportable);
    // Each row names the computer's level; the game from before the levels
    // was played at Standard.
    const std::vector<std::string> levels = {"Standard", "Standard", "Standard", "Expert",
                                             "Standard"};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].level, levels[i]) << i;
    EXPECT_EQ(frmHistory::Headings().back(), "Level");
    EXPECT_EQ(frmHistory::Cells(rows[3]).back(), "Expert");
    EXPECT_EQ(frmHistory::Cells(rows[3]).size(), frmHistory::Headings().size());
    // The game taken up from an old suspension says it cannot be exported.
    EXPECT_FALSE(rows[2].exportable);
    EXPECT_NE(rows[2].text.find("cannot be exported as a match"), std::string::npos);
    EXPECT_TRUE(rows[3].exportable);
}

TEST(History, AGamesMovesShowAndCopyAsText) {
    HistoryRig h;
    WriteText(h.file, FormatGame(RandomGame(6)));
    std::string shown;
    h.Open([&](frmHistory& f) {
        shown = f.txtMoves.Text();
        f.cmdCopy_Click();
    });
    EXPECT_EQ(h.rig.platform.clipboard, shown);
    EXPECT_EQ(shown.rfind("Ann Lee against Lodrin, " + RandomGame(6).started + "\n", 0), 0u)
        << shown;
    // Every move is there, numbered, with the mover's name.
    const GameRecord g = RandomGame(6);
    for (const RecordEvent& e : g.events)
        if (e.kind == RecordEventKind::Move) {
            EXPECT_NE(shown.find(FormatMove(e.steps)), std::string::npos) << FormatMove(e.steps);
        }
    EXPECT_NE(shown.find("1. "), std::string::npos);
}

TEST(History, ExportsTheChosenGamesOrAllOfThemOldestFirst) {
    HistoryRig h;
    GameRecord resumed = RandomGame(9);
    resumed.resumedAt = StartingPosition();
    WriteText(h.file, FormatGame(RandomGame(7)) + FormatGame(RandomGame(8)) + FormatGame(resumed));
    const fs::path chosen = h.rig.folder / "chosen.mat";
    const fs::path all = h.rig.folder / "all.mat";
    h.rig.platform.inputAnswers = {chosen.string(), all.string()};
    h.Open([&](frmHistory& f) {
        f.lstGames_Select({2, 0});  // the oldest and the resumed one
        f.cmdExport_Click();
        f.cmdExportAll_Click();
    });
    ASSERT_EQ(h.rig.platform.inputs.size(), 2u);
    EXPECT_EQ(h.rig.platform.inputs[0].defaultText, (h.rig.folder / "Ann Lee games.mat").string());
    EXPECT_EQ(h.rig.platform.MessageTexts(),
              (std::vector<std::string>{"Exported 1 game to " + chosen.string() + ".",
                                        "Exported 2 games to " + all.string() + "."}));
    const auto one = ParseMat(ReadText(chosen));
    const auto two = ParseMat(ReadText(all));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(ReadText(chosen), ExportMat({RandomGame(7)}, "Ann Lee", "2026.12.20"));
    EXPECT_EQ(two->games.size(), 2u);
    EXPECT_EQ(ReadText(all), ExportMat({RandomGame(7), RandomGame(8)}, "Ann Lee", "2026.12.20"));
}

// "Export all" writes the finished games only: the game under way (and a
// suspended one) has no block in the match.
TEST(History, ExportAllLeavesOutTheGamesNotFinished) {
    HistoryRig h;
    WriteText(h.file, FormatGame(RandomGame(7)) + FormatGame(Unfinished(4, true)) +
                          FormatGame(RandomGame(8)) + FormatGame(Unfinished(5, false)));
    const fs::path all = h.rig.folder / "all.mat";
    h.rig.platform.inputAnswers = {all.string()};
    h.Open([&](frmHistory& f) {
        EXPECT_TRUE(f.cmdExportAll.Enabled());
        f.lstGames_Select({0});  // the game under way
        EXPECT_FALSE(f.cmdExport.Enabled());
        f.cmdExportAll_Click();
    });
    EXPECT_EQ(h.rig.platform.MessageTexts(),
              std::vector<std::string>{"Exported 2 games to " + all.string() + "."});
    EXPECT_EQ(ReadText(all), ExportMat({RandomGame(7), RandomGame(8)}, "Ann Lee", "2026.12.20"));
    EXPECT_EQ(ReadText(all).find("Game 3"), std::string::npos);

    // With nothing finished there is nothing to export.
    HistoryRig only;
    WriteText(only.file, FormatGame(Unfinished(5, false)));
    only.Open([&](frmHistory& f) { EXPECT_FALSE(f.cmdExportAll.Enabled()); });
}

// The box opens in the player's documents folder, then in the folder the
// player last exported to, kept for that player alone; a folder since
// removed is the documents again. The file is the name as typed, odd
// characters and all.
TEST(History, ExportOpensInTheDocumentsThenWhereThePlayerLastExported) {
    HistoryRig h;
    WriteText(h.file, FormatGame(RandomGame(7)));
    const fs::path docs = h.rig.folder / "Documents";
    const fs::path matches = h.rig.folder / "Matches";
    fs::create_directories(docs);
    fs::create_directories(matches);
    h.rig.platform.documentsFolder = docs.string();
    const fs::path odd = matches / "we\"ird *?[]$(x) é ☃.mat";
    h.rig.platform.inputAnswers = {odd.string(), std::nullopt};
    h.Open([&](frmHistory& f) {
        f.cmdExportAll_Click();
        f.cmdExportAll_Click();
    });
    ASSERT_EQ(h.rig.platform.inputs.size(), 2u);
    EXPECT_EQ(h.rig.platform.inputs[0].defaultText, (docs / "Ann Lee games.mat").string());
    EXPECT_EQ(h.rig.platform.inputs[1].defaultText, (matches / "Ann Lee games.mat").string());
    EXPECT_EQ(ReadText(odd), ExportMat({RandomGame(7)}, "Ann Lee", "2026.12.20"));
    EXPECT_EQ(UserProfile(h.rig.ctx).ReadExportFolder(), matches.string());

    // Another player starts in the documents.
    HistoryRig bob;
    bob.rig.g.UserName = "Bob";
    WriteText(bob.rig.folder / "Bob.REC", FormatGame(RandomGame(7)));
    bob.rig.platform.documentsFolder = docs.string();
    bob.rig.settings = h.rig.settings;
    bob.rig.platform.inputAnswers = {std::nullopt};
    bob.Open([&](frmHistory& f) { f.cmdExportAll_Click(); });
    ASSERT_EQ(bob.rig.platform.inputs.size(), 1u);
    EXPECT_EQ(bob.rig.platform.inputs[0].defaultText, (docs / "Bob games.mat").string());

    // The folder removed: the documents again.
    fs::remove_all(matches);
    h.rig.platform.inputs.clear();
    h.rig.platform.inputAnswers = {std::nullopt};
    h.Open([&](frmHistory& f) { f.cmdExportAll_Click(); });
    ASSERT_EQ(h.rig.platform.inputs.size(), 1u);
    EXPECT_EQ(h.rig.platform.inputs[0].defaultText, (docs / "Ann Lee games.mat").string());
}

TEST(History, ExportRefusesALinkAndCancelWritesNothing) {
    HistoryRig h;
    WriteText(h.file, FormatGame(RandomGame(7)));
    const fs::path outside = h.rig.folder / "outside.mat";
    WriteText(outside, "keep");
    fs::create_symlink(outside, h.rig.folder / "link.mat");
    h.rig.platform.inputAnswers = {(h.rig.folder / "link.mat").string(), std::nullopt};
    h.Open([&](frmHistory& f) {
        f.cmdExportAll_Click();
        f.cmdExportAll_Click();
    });
    EXPECT_EQ(ReadText(outside), "keep");
    ASSERT_EQ(h.rig.platform.messages.size(), 1u);
    EXPECT_EQ(h.rig.platform.messages[0].text.rfind("Could not write to ", 0), 0u);
}

TEST(History, ADamagedRecordIsReportedOnceAndShownAsFarAsItReads) {
    HistoryRig h;
    const std::string good = FormatGame(RandomGame(10));
    WriteText(h.file, good + "game: 2026-12-20 18:00:00\nhuman 6-4: 24/1");
    std::vector<HistoryRow> rows;
    h.Open([&](frmHistory& f) { rows = f.Rows; });
    ASSERT_EQ(h.rig.platform.messages.size(), 1u);
    EXPECT_NE(h.rig.platform.messages[0].text.find(h.file.string()), std::string::npos);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].moves, RandomGame(10).MoveCount());
    // A record behind a link is not read at all: an empty list, no message.
    fs::remove(h.file);
    fs::create_symlink(h.rig.folder / "elsewhere", h.file);
    WriteText(h.rig.folder / "elsewhere", good);
    h.Open([&](frmHistory& f) { rows = f.Rows; });
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(h.rig.platform.messages.size(), 1u);
}

// The oldest games moved to the archive are listed after the record's, and
// games a move cut short has added to the archive while the record still
// holds them are listed once; two games that read the same are two games.
// A damaged archive is named in its own message.
TEST(History, TheArchivedGamesAreListedToo) {
    HistoryRig h;
    const fs::path archive = h.rig.folder / "Ann Lee.ARC";
    auto dates = [&] {
        std::vector<std::string> d;
        h.Open([&](frmHistory& f) {
            for (const HistoryRow& r : f.Rows) d.push_back(r.date);
        });
        return d;
    };
    auto started = [](std::uint32_t seed) { return RandomGame(seed).started; };
    WriteText(archive, FormatGame(RandomGame(20)) + FormatGame(RandomGame(21)));
    WriteText(h.file, FormatGame(RandomGame(22)));
    EXPECT_EQ(dates(), (std::vector<std::string>{started(22), started(21), started(20)}));

    const std::string record = FormatGame(RandomGame(21)) + FormatGame(RandomGame(22));
    WriteText(h.file, record);
    EXPECT_EQ(dates(),
              (std::vector<std::string>{started(22), started(21), started(21), started(20)}));
    ArchiveMove cutShort;
    cutShort.archiveLength = FormatGame(RandomGame(20)).size();
    cutShort.games = 1;
    cutShort.recordLength = record.size();
    cutShort.movedLength = FormatGame(RandomGame(21)).size();
    WriteText(RecordFilesOf(h.rig.folder, "Ann Lee").marker, FormatArchiveMove(cutShort));
    EXPECT_EQ(dates(), (std::vector<std::string>{started(22), started(21), started(20)}));
    EXPECT_TRUE(h.rig.platform.messages.empty());
    fs::remove(RecordFilesOf(h.rig.folder, "Ann Lee").marker);

    WriteText(archive, FormatGame(RandomGame(20)) + "game: 2026-12-20 18:00:00\nhuman 6-4: 24/1");
    WriteText(h.file, FormatGame(RandomGame(22)));
    EXPECT_EQ(dates().size(), 3u);
    ASSERT_EQ(h.rig.platform.messages.size(), 1u);
    EXPECT_NE(h.rig.platform.messages[0].text.find(archive.string()), std::string::npos);
}

TEST(HistoryForm, ButtonsFollowTheChoice) {
    frmHistory f;
    std::vector<int> exported;
    f.OnExport = [&](const std::vector<int>& rows) { exported = rows; };
    HistoryRow a, b;
    b.exportable = false;
    f.Form_Load({a, b, a});
    EXPECT_EQ(f.Chosen(), std::vector<int>{0});
    EXPECT_TRUE(f.cmdExport.Enabled());
    f.lstGames_Select({1});
    EXPECT_FALSE(f.cmdExport.Enabled());
    EXPECT_TRUE(f.cmdCopy.Enabled());
    f.lstGames_Select({2, 1, 7, -1, 2});
    EXPECT_EQ(f.Chosen(), (std::vector<int>{1, 2}));
    f.cmdExport_Click();
    EXPECT_EQ(exported, std::vector<int>{2});
    f.cmdExportAll_Click();
    EXPECT_EQ(exported, (std::vector<int>{0, 2}));
    f.lstGames_Select({});
    EXPECT_FALSE(f.cmdCopy.Enabled());
    f.Form_Load({});
    EXPECT_FALSE(f.cmdExportAll.Enabled());
    EXPECT_EQ(f.txtMoves.Text(), "No games recorded yet.");
}

}  // namespace
}  // namespace lodrin::test
