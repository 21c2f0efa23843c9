// SPDX-License-Identifier: GPL-3.0-or-later
// The history window over the user's record file, through the fakes.
#include <gtest/gtest.h>

#include "flow/History.h"
#include "flow/HistoryText.h"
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

// The rows the window lists, as the view reads them.
std::vector<HistoryRow> RowsOf(const frmHistory& f) {
    std::vector<HistoryRow> rows;
    for (int r = 0; r < f.RowCount(); ++r) rows.push_back(f.Row(r));
    return rows;
}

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
    std::string resumedText;
    h.Open([&](frmHistory& f) {
        rows = RowsOf(f);
        resumedText = f.TextOf(2);
    });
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
    EXPECT_EQ(frmHistory::Headings()[5], "Level");
    EXPECT_EQ(frmHistory::Cells(rows[3])[5], "Expert");
    EXPECT_EQ(frmHistory::Cells(rows[3]).size(), frmHistory::Headings().size());
    // The game taken up from an old suspension says it cannot be exported.
    EXPECT_FALSE(rows[2].exportable);
    EXPECT_NE(resumedText.find("cannot be exported as a match"), std::string::npos);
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

// The games of one match are exported as that match, at the scores they
// were played at; games of a match and of money play together are refused,
// since one match file holds one match.
TEST(History, TheGamesOfAMatchExportAsThatMatch) {
    HistoryRig h;
    GameRecord first = RandomGame(8);
    first.match = {25, 0, 0, false};
    GameRecord second = RandomGame(10);
    second.match = AfterGame(first.match, first.result->winner == Human, first.result->points);
    WriteText(h.file, FormatGame(RandomGame(7)) + FormatGame(first) + FormatGame(second));
    const fs::path match = h.rig.folder / "match.mat";
    const fs::path mixed = h.rig.folder / "mixed.mat";
    h.rig.platform.inputAnswers = {match.string(), mixed.string()};
    h.Open([&](frmHistory& f) {
        f.lstGames_Select({0, 1});  // the match's two games
        f.cmdExport_Click();
        f.lstGames_Select({1, 2});  // a game of the match and the money game
        f.cmdExport_Click();
        f.cmdExportAll_Click();
    });
    ASSERT_EQ(h.rig.platform.inputs.size(), 1u);
    const std::string refused =
        "These games are of more than one match, or of a match and money play, and a match file "
        "holds one match.\nChoose the games of one match, or money games only.";
    EXPECT_EQ(h.rig.platform.MessageTexts(),
              (std::vector<std::string>{"Exported 2 games to " + match.string() + ".", refused,
                                        refused}));
    EXPECT_EQ(ReadText(match), ExportMatch({first, second}, {first.match, second.match}, 25,
                                           "Ann Lee", "2026.12.20"));
    const auto read = ParseMat(ReadText(match));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->length, 25);
    EXPECT_FALSE(fs::exists(mixed));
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
    h.Open([&](frmHistory& f) { rows = RowsOf(f); });
    ASSERT_EQ(h.rig.platform.messages.size(), 1u);
    EXPECT_NE(h.rig.platform.messages[0].text.find(h.file.string()), std::string::npos);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].moves, RandomGame(10).MoveCount());
    // A record behind a link is not read at all: an empty list, no message.
    fs::remove(h.file);
    fs::create_symlink(h.rig.folder / "elsewhere", h.file);
    WriteText(h.rig.folder / "elsewhere", good);
    h.Open([&](frmHistory& f) { rows = RowsOf(f); });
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
            for (const HistoryRow& r : RowsOf(f)) d.push_back(r.date);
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

// The rows are listed without the games' moves; a game is read back from
// its file, at the byte it was listed at, when it is chosen, copied or
// exported, and reads as the whole record would have it.
TEST(History, TheListedGamesReadBackAsTheWholeRecordHasThem) {
    HistoryRig h;
    const fs::path archive = h.rig.folder / "Ann Lee.ARC";
    GameRecord resumed = RandomGame(33);
    resumed.resumedAt = StartingPosition();
    // A damaged game in the middle of the archive, a line with '\r', and the
    // start of a game the move note counts out of the archive: listed from
    // the record.
    WriteText(archive, FormatGame(RandomGame(30)) + "game: 2026-12-20 18:00:00\nhuman 6-4: 24/1\n" +
                           FormatGame(RandomGame(31)) + "game: 2026-12-20 19:00:00\r\n" +
                           FormatGame(RandomGame(32)).substr(0, 10));
    WriteText(h.file,
              FormatGame(RandomGame(32)) + FormatGame(resumed) + FormatGame(Unfinished(34, true)));
    ArchiveMove cutShort;
    // The move was cut short inside the first line it added.
    cutShort.archiveLength = ReadText(archive).size() - 10;
    cutShort.games = 1;
    cutShort.recordLength = ReadText(h.file).size();
    cutShort.movedLength = FormatGame(RandomGame(32)).size();
    WriteText(RecordFilesOf(h.rig.folder, "Ann Lee").marker, FormatArchiveMove(cutShort));

    const HistoryGames whole = ReadHistory(h.rig.folder, "Ann Lee");
    const HistoryList list = ListHistory(h.rig.folder, "Ann Lee");
    EXPECT_EQ(list.damaged, whole.damaged);
    ASSERT_EQ(list.games.size(), whole.games.size());
    ASSERT_EQ(list.games.size(), 7u);
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < list.games.size(); ++i) {
        SCOPED_TRACE(i);
        const HistoryEntry& e = list.games[i];
        const GameRecord& g = whole.games[i];
        EXPECT_EQ(e.started, g.started);
        EXPECT_EQ(e.result, g.result);
        EXPECT_EQ(e.moves, g.MoveCount());
        EXPECT_EQ(e.cube, g.FinalCube());
        EXPECT_EQ(e.suspended, g.Suspended());
        EXPECT_EQ(e.level, g.level);
        EXPECT_EQ(e.exportable, g.result && ExportableAsMatch(g));
        EXPECT_EQ(ReadListedGame(list, e), g);
        if (e.exportable) all.push_back(i);
    }
    // A listed game's row is the row of the game read whole, but for the
    // text, which is read when the game is chosen.
    const std::vector<HistoryRow> wholeRows = HistoryRows(whole.games, "Ann Lee");
    for (std::size_t i = 0; i < list.games.size(); ++i) {
        const HistoryRow listed = HistoryRowOf(list.games[i]);
        const HistoryRow& read = wholeRows[wholeRows.size() - 1 - i];
        EXPECT_EQ(frmHistory::Cells(listed), frmHistory::Cells(read)) << i;
        EXPECT_EQ(listed.exportable, read.exportable) << i;
        EXPECT_TRUE(listed.text.empty()) << i;
    }
    // The whole history streamed game by game is the match of the games
    // read whole.
    const fs::path mat = h.rig.folder / "all.mat";
    int written = 0;
    EXPECT_FALSE(ExportListedGames(mat, list, all, "Ann Lee", written));
    std::vector<GameRecord> finished;
    for (const GameRecord& g : whole.games)
        if (g.result) finished.push_back(g);
    EXPECT_EQ(ReadText(mat), ExportMat(finished, "Ann Lee", "2026.12.20"));
    EXPECT_EQ(written, 3);
}

// A record that changed between listing and choosing never shows another
// game's moves: the game found at the listed byte must be the listed one,
// else the window says the record changed, and the export leaves it out.
TEST(History, AGameWhoseRecordChangedSinceTheListIsNotShownAsAnother) {
    HistoryRig h;
    WriteText(h.file, FormatGame(RandomGame(40)) + FormatGame(RandomGame(41)));
    // Another game under the newest's date; the oldest with a roll more.
    GameRecord other = RandomGame(43);
    other.started = RandomGame(41).started;
    GameRecord redated = RandomGame(40);
    redated.started = "2026-12-21 23:59:59";
    ASSERT_EQ(redated.started.size(), RandomGame(40).started.size());
    GameRecord longer = RandomGame(40);
    RecordEvent blocked;
    blocked.kind = RecordEventKind::CannotMove;
    blocked.player = Human;
    blocked.die1 = blocked.die2 = 6;
    longer.events.push_back(blocked);
    struct Case {
        const char* what;
        std::string content;
        bool newestShown, oldestShown;
    };
    const Case cases[] = {
        {"unchanged", FormatGame(RandomGame(40)) + FormatGame(RandomGame(41)), true, true},
        {"a game put before",
         FormatGame(RandomGame(42)) + FormatGame(RandomGame(40)) + FormatGame(RandomGame(41)),
         false, false},
        {"the newest replaced in place", FormatGame(RandomGame(40)) + FormatGame(other), false,
         true},
        {"the oldest's date changed", FormatGame(redated) + FormatGame(RandomGame(41)), true,
         false},
        {"the oldest grown by a line", FormatGame(longer) + FormatGame(RandomGame(41)), false,
         false},
        {"cut inside the newest",
         FormatGame(RandomGame(40)) + FormatGame(RandomGame(41)).substr(0, 25), false, true},
        {"emptied", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(h.file, FormatGame(RandomGame(40)) + FormatGame(RandomGame(41)));
        h.rig.platform.messages.clear();
        const fs::path mat = h.rig.folder / "changed.mat";
        h.rig.platform.inputAnswers = {mat.string()};
        std::string newest, oldest;
        h.Open([&](frmHistory& f) {
            WriteText(h.file, c.content);
            f.lstGames_Select({0});
            newest = f.txtMoves.Text();
            f.lstGames_Select({1});
            oldest = f.txtMoves.Text();
            f.cmdExportAll_Click();
        });
        const auto shows = [](const std::string& text, std::uint32_t seed) {
            return text.rfind("Ann Lee against Lodrin, " + RandomGame(seed).started + "\n", 0) ==
                       0 &&
                   text.find(FormatMove(RandomGame(seed).events.back().steps)) != std::string::npos;
        };
        const auto changed = [](const std::string& text, std::uint32_t seed) {
            return text.find("The game of " + RandomGame(seed).started +
                             " can no longer be read") == 0;
        };
        EXPECT_EQ(shows(newest, 41), c.newestShown) << newest;
        EXPECT_EQ(changed(newest, 41), !c.newestShown) << newest;
        EXPECT_EQ(shows(oldest, 40), c.oldestShown) << oldest;
        EXPECT_EQ(changed(oldest, 40), !c.oldestShown) << oldest;
        std::vector<GameRecord> kept;
        if (c.oldestShown) kept.push_back(RandomGame(40));
        if (c.newestShown) kept.push_back(RandomGame(41));
        const std::size_t n = kept.size();
        EXPECT_EQ(
            h.rig.platform.MessageTexts(),
            std::vector<std::string>{"Exported " + std::to_string(n) +
                                     (n == 1 ? " game" : " games") + " to " + mat.string() + "."});
        EXPECT_EQ(ReadText(mat), ExportMat(kept, "Ann Lee", "2026.12.20"));
    }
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
// The games of one match share its number in the Match column, with the
// score before each game; a match begun again, and money games between,
// are told apart.
TEST(History, GroupsTheGamesOfEachMatch) {
    struct Game {
        MatchScore match;
        std::optional<RecordResult> result;
        int number;        // the match's number expected
        const char* cell;  // the Match column expected
    };
    const RecordResult humanOne{Human, ResultKind::Single, 1};
    const RecordResult computerTwo{Computer, ResultKind::Gammon, 2};
    const Game games[] = {
        {{}, humanOne, 0, ""},
        {{3, 0, 0, false}, humanOne, 1, "1: 0-0/3"},
        {{3, 1, 0, false}, computerTwo, 1, "1: 1-0/3"},
        // Not finished (the program was killed): the match goes on at the
        // same score.
        {{3, 1, 2, true}, std::nullopt, 1, "1: 1-2/3 Crawford"},
        {{3, 1, 2, true}, humanOne, 1, "1: 1-2/3 Crawford"},
        {{3, 2, 2, false}, computerTwo, 1, "1: 2-2/3"},
        // The next match of the same length.
        {{3, 0, 0, false}, humanOne, 2, "2: 0-0/3"},
        // 0-0 again where the last game left 1-0: a match begun afresh.
        {{3, 0, 0, false}, computerTwo, 3, "3: 0-0/3"},
        {{}, computerTwo, 0, ""},
        // After a money game, a game at a score that does not follow: a
        // match of its own.
        {{3, 1, 0, false}, humanOne, 4, "4: 1-0/3"},
        {{5, 0, 0, false}, std::nullopt, 5, "5: 0-0/5"},
    };
    std::vector<HistoryEntry> entries;
    for (const Game& g : games) {
        HistoryEntry e;
        e.match = g.match;
        e.result = g.result;
        entries.push_back(e);
    }
    NumberMatches(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].matchNumber, games[i].number) << i;
        EXPECT_EQ(HistoryRowOf(entries[i]).match, games[i].cell) << i;
    }
}

}  // namespace lodrin::test
