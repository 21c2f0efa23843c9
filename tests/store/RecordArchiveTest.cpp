// SPDX-License-Identifier: GPL-3.0-or-later
// The move of the record's oldest games to the archive, ended by a kill at
// each of its writes in turn (a child process killed just before the write),
// then taken up again as the next start does: every game is in exactly one
// of the two files, once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "store/GameRecord.h"
#include "store/GameRecorder.h"
#include "store/History.h"
#include "store/RecordArchive.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// The write of the move the child is killed before, counted from 1.
int killAt = 0;
int writesSeen = 0;

void KillAtTheChosenWrite(ArchiveWrite) {
    if (++writesSeen == killAt) ::kill(::getpid(), SIGKILL);
}

// Runs `work` in a child killed before its `write`th write of a move; true
// when it was killed, false when the work ended first.
bool KilledBefore(int write, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        killAt = write;
        writesSeen = 0;
        SetArchiveWriteHook(KillAtTheChosenWrite);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return false;
}

std::string Games(std::initializer_list<std::uint32_t> seeds) {
    std::string text;
    for (std::uint32_t s : seeds) {
        text += '\n';
        text += FormatGame(RandomGame(s));
    }
    return text;
}

struct ArchiveRig {
    StoreRig rig;
    RecordFiles files = RecordFilesOf(rig.folder, "Ann Lee");
    // The archive's two games and the record's seven before the move.
    std::string archive = Games({50, 51});
    std::string record = Games({1, 2, 3, 4, 5, 6, 7});

    void Reset() const {
        fs::remove(files.marker);
        fs::remove(TemporaryFileFor(files.marker));
        fs::remove(TemporaryFileFor(files.record));
        WriteText(files.archive, archive);
        WriteText(files.record, record);
    }
    // Both files together, the archive first, read as the history does.
    std::vector<GameRecord> Everything() const {
        std::vector<GameRecord> all;
        for (const fs::path& p : {files.archive, files.record}) {
            const auto read = ReadRecordFile(p);
            EXPECT_TRUE(read);
            if (!read) continue;
            EXPECT_FALSE(read->damaged) << p;
            EXPECT_FALSE(read->cutShort) << p;
            all.insert(all.end(), read->games.begin(), read->games.end());
        }
        return all;
    }
    std::size_t GamesIn(const fs::path& p) const { return ReadRecordFile(p)->games.size(); }
};

std::vector<GameRecord> Expected(std::initializer_list<std::uint32_t> seeds) {
    std::vector<GameRecord> out;
    for (std::uint32_t s : seeds) out.push_back(RandomGame(s));
    return out;
}

TEST(ArchiveMove, AKillAtAnyWriteLeavesEveryGameInOneFileOnceAfterTheRestart) {
    ArchiveRig a;
    const auto every = Expected({50, 51, 1, 2, 3, 4, 5, 6, 7});
    // Small steps, so that kills fall inside lines and inside "game:" lines.
    constexpr std::size_t step = 97;
    int kills = 0;
    for (int write = 1;; ++write) {
        SCOPED_TRACE("killed before write " + std::to_string(write));
        a.Reset();
        if (!KilledBefore(write, [&] { (void)ArchiveOldGames(a.files, 3, step); })) break;
        ++kills;
        // Before the restart the history lists each game once.
        const HistoryGames listed = ReadHistory(a.rig.folder, "Ann Lee");
        EXPECT_EQ(listed.games, every);
        EXPECT_TRUE(listed.damaged.empty());
        // The restart finishes the move (or undoes it), then makes it.
        EXPECT_FALSE(FinishArchiveMove(a.files));
        EXPECT_FALSE(fs::exists(a.files.marker));
        EXPECT_EQ(a.Everything(), every);
        EXPECT_FALSE(ArchiveOldGames(a.files, 3, step));
        EXPECT_EQ(a.Everything(), every);
        EXPECT_EQ(a.GamesIn(a.files.record), 3u);
        EXPECT_EQ(ReadText(a.files.archive) + ReadText(a.files.record), a.archive + a.record);
    }
    // The note, every step of the append, the record, the note's removal.
    EXPECT_GT(kills, 40);
    EXPECT_EQ(a.Everything(), every);
    EXPECT_FALSE(fs::exists(a.files.marker));
}

TEST(ArchiveMove, AKillWhileFinishingAMoveCutShortLosesAndDoublesNothing) {
    ArchiveRig a;
    const auto every = Expected({50, 51, 1, 2, 3, 4, 5, 6, 7});
    constexpr std::size_t step = 1500;
    for (int first = 1;; ++first) {
        a.Reset();
        if (!KilledBefore(first, [&] { (void)ArchiveOldGames(a.files, 3, step); })) break;
        const std::string archive = ReadText(a.files.archive);
        const std::string record = ReadText(a.files.record);
        const bool noted = fs::exists(a.files.marker);
        const std::string note = noted ? ReadText(a.files.marker) : "";
        for (int second = 1;; ++second) {
            SCOPED_TRACE("killed before write " + std::to_string(first) + ", then " +
                         std::to_string(second));
            WriteText(a.files.archive, archive);
            WriteText(a.files.record, record);
            if (noted) WriteText(a.files.marker, note);
            const bool killed =
                KilledBefore(second, [&] { (void)ArchiveOldGames(a.files, 3, step); });
            EXPECT_FALSE(ArchiveOldGames(a.files, 3, step));
            EXPECT_EQ(a.Everything(), every);
            EXPECT_EQ(a.GamesIn(a.files.record), 3u);
            if (!killed) break;
        }
    }
}

// The state a kill leaves between the archive's append and the record's
// replacement, at a game start: the record over the cap, the archive
// already holding the record's first game. Every game reads the same, as
// games may: nothing is told apart by what a game reads.
TEST(ArchiveMove, TheNextGameStartFinishesAMoveCutShortAndMovesNoGameTwice) {
    StoreRig rig;
    const RecordFiles files = RecordFilesOf(rig.folder, "Ann Lee");
    std::vector<std::string> games;
    std::string record;
    std::string one(1, '\n');
    one += FormatGame(RandomGame(1));
    for (std::size_t i = 0; i <= RecordCap; ++i) {
        games.push_back(one);
        record += games.back();
    }
    // The first game's lines and the empty line that parts it from the next.
    const std::string moved = games[0] + "\n";
    WriteText(files.record, record);
    WriteText(files.archive, moved);
    ArchiveMove move;
    move.archiveLength = 0;
    move.games = 1;
    move.recordLength = record.size();
    move.movedLength = moved.size();
    WriteText(files.marker, FormatArchiveMove(move));

    GameRecorder rec(rig.folder, "Ann Lee");
    GameRecord header = RandomGame(9);
    header.events.clear();
    EXPECT_EQ(rec.BeginGame(header), "");
    EXPECT_FALSE(fs::exists(files.marker));
    EXPECT_EQ(ReadText(files.archive), moved);
    EXPECT_EQ(ReadText(files.record).rfind(record.substr(moved.size()), 0), 0u);
    EXPECT_EQ(ReadHistory(rig.folder, "Ann Lee").games.size(), RecordCap + 2);
}

TEST(ArchiveMove, TheNoteReadsBackAndAnythingElseIsNoNote) {
    const ArchiveMove m{123, 4, 99999, 5000};
    EXPECT_EQ(FormatArchiveMove(m),
              "archive length: 123\ngames moved: 4\nrecord length: 99999\nbytes moved: 5000\n");
    EXPECT_EQ(ParseArchiveMove(FormatArchiveMove(m)), m);
    for (const char* bad : {
             "",
             "archive length: 123\ngames moved: 4\nrecord length: 99999\n",
             "archive length: 123\ngames moved: 4\nrecord length: 99999\nbytes moved: 5000",
             "archive length: 123\ngames moved: 4\nrecord length: 99999\nbytes moved: 5000\nx\n",
             "archive length: -1\ngames moved: 4\nrecord length: 99999\nbytes moved: 5000\n",
             "archive length: 1\ngames moved: 0\nrecord length: 99999\nbytes moved: 5000\n",
             "archive length: 1\ngames moved: 4\nrecord length: 4999\nbytes moved: 5000\n",
             "archive length: 1\ngames moved: 4\nrecord length: 99999\nbytes moved: 0\n",
             "archive length: 99999999999999999999\ngames moved: 4\nrecord length: 9\nbytes "
             "moved: 5\n",
             "games moved: 4\narchive length: 123\nrecord length: 99999\nbytes moved: 5000\n",
         })
        EXPECT_FALSE(ParseArchiveMove(bad)) << bad;
}

// A note that cannot be read names nothing to undo: it goes, the files stay
// as they are, and the failure says so; the next move is made as usual.
TEST(ArchiveMove, ADamagedNoteIsReportedAndRemovedAndTheFilesLeftAlone) {
    ArchiveRig a;
    a.Reset();
    WriteText(a.files.marker, "archive length: 12");
    const std::error_code ec = FinishArchiveMove(a.files);
    ASSERT_TRUE(ec);
    EXPECT_NE(ec.message().find("could not be read"), std::string::npos) << ec.message();
    EXPECT_FALSE(fs::exists(a.files.marker));
    EXPECT_EQ(ReadText(a.files.archive), a.archive);
    EXPECT_EQ(ReadText(a.files.record), a.record);
    EXPECT_FALSE(ArchiveOldGames(a.files, 3));
    EXPECT_EQ(a.GamesIn(a.files.archive), 6u);

    // Through the recorder: said once, with both files' names.
    a.Reset();
    WriteText(a.files.marker, "not a note\n");
    GameRecorder rec(a.rig.folder, "Ann Lee");
    GameRecord header = RandomGame(9);
    header.events.clear();
    const std::string said = rec.BeginGame(header);
    EXPECT_EQ(said.rfind("Could not finish moving the oldest games of " + a.files.record.string() +
                             " to " + a.files.archive.string(),
                         0),
              0u)
        << said;
    WriteText(a.files.marker, "not a note\n");
    EXPECT_EQ(rec.BeginGame(header), "");
}

// A note whose files were changed by something else since (the archive
// shorter than the note says, the record neither as it was nor as the move
// leaves it) is removed and nothing is cut.
TEST(ArchiveMove, ANoteThatNoLongerFitsTheFilesCutsNothing) {
    ArchiveRig a;
    struct Case {
        const char* what;
        std::uintmax_t archiveLength;
        std::uintmax_t recordLength;
    } cases[] = {
        {"the archive is shorter than the note says", a.archive.size() + 10, a.record.size()},
        {"the record is another length", 5, a.record.size() + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.Reset();
        WriteText(a.files.marker, FormatArchiveMove({c.archiveLength, 2, c.recordLength, 7}));
        EXPECT_FALSE(FinishArchiveMove(a.files));
        EXPECT_FALSE(fs::exists(a.files.marker));
        EXPECT_EQ(ReadText(a.files.archive), a.archive);
        EXPECT_EQ(ReadText(a.files.record), a.record);
    }
}

// What stands in place of one of the three files is never followed,
// written or removed; the move is refused and the record keeps its games.
TEST(ArchiveMove, ALinkAFolderOrAPipeInPlaceOfAFileStopsTheMove) {
    ArchiveRig a;
    const fs::path outside = a.rig.folder / "outside";
    for (const fs::path* file : {&a.files.record, &a.files.archive, &a.files.marker}) {
        for (const char* what : {"link", "folder", "pipe"}) {
            SCOPED_TRACE(file->filename().string() + " " + what);
            a.Reset();
            WriteText(outside, "keep\n");
            fs::remove(*file);
            if (std::string(what) == "link")
                fs::create_symlink(outside, *file);
            else if (std::string(what) == "folder")
                fs::create_directory(*file);
            else
                ASSERT_EQ(::mkfifo(file->c_str(), 0600), 0);
            EXPECT_TRUE(ArchiveOldGames(a.files, 3));
            EXPECT_EQ(ReadText(outside), "keep\n");
            if (file != &a.files.record) {
                EXPECT_EQ(ReadText(a.files.record), a.record);
            }
            if (file != &a.files.archive) {
                EXPECT_EQ(ReadText(a.files.archive), a.archive);
            }
            EXPECT_EQ(fs::is_symlink(fs::symlink_status(*file)), std::string(what) == "link");
            fs::remove_all(*file);
        }
    }
}

// A line cut short at the archive's end (a write cut off by an older
// program) is cut before the games are added: they start on a line of
// their own.
TEST(ArchiveMove, TheArchivesUnfinishedLastLineIsCutBeforeTheAppend) {
    ArchiveRig a;
    a.Reset();
    WriteText(a.files.archive, a.archive + "game: 2020-01-01 00:00:00\nhuman 6-4: 24/1");
    EXPECT_FALSE(ArchiveOldGames(a.files, 3));
    const auto read = ReadRecordFile(a.files.archive);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->cutShort);
    ASSERT_EQ(read->games.size(), 7u);
    EXPECT_TRUE(read->games[2].damaged == false && read->games[2].events.empty());
    EXPECT_EQ(read->games[3], RandomGame(1));
    EXPECT_EQ(read->games[6], RandomGame(4));
    EXPECT_EQ(ReadText(a.files.archive),
              a.archive + "game: 2020-01-01 00:00:00\n" + Games({1, 2, 3, 4}) + "\n");
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// A move that fails part way (the disk full while the archive grows, the
// record that cannot be replaced, a file that may not be written) leaves
// both files as they were, the oldest games still in the record, and no
// note; the failure is returned.
TEST(ArchiveMove, AMoveThatFailsPartWayLeavesBothFilesAsTheyWere) {
    struct Case {
        const char* what;
        bool needsPermissions;
        std::function<void(const ArchiveRig&)> block;
        std::function<void(const ArchiveRig&)> unblock;
        bool fullDisk;  // a file may grow only a little past the archive's length
    } cases[] = {
        {"the disk fills while the archive grows", false, [](const ArchiveRig&) {},
         [](const ArchiveRig&) {}, true},
        {"the record's temporary file cannot be made", false,
         [](const ArchiveRig& a) {
             fs::create_directories(TemporaryFileFor(a.files.record) / "in the way");
         },
         [](const ArchiveRig& a) { fs::remove_all(TemporaryFileFor(a.files.record)); }, false},
        {"the note's temporary file cannot be made", false,
         [](const ArchiveRig& a) {
             fs::create_directories(TemporaryFileFor(a.files.marker) / "in the way");
         },
         [](const ArchiveRig& a) { fs::remove_all(TemporaryFileFor(a.files.marker)); }, false},
        {"a read-only archive", true,
         [](const ArchiveRig& a) {
             fs::permissions(a.files.archive, fs::perms::owner_write, fs::perm_options::remove);
         },
         [](const ArchiveRig& a) {
             fs::permissions(a.files.archive, fs::perms::owner_write, fs::perm_options::add);
         },
         false},
        {"a read-only record", true,
         [](const ArchiveRig& a) {
             fs::permissions(a.files.record, fs::perms::owner_write, fs::perm_options::remove);
         },
         [](const ArchiveRig& a) {
             fs::permissions(a.files.record, fs::perms::owner_write, fs::perm_options::add);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && !PermissionsApply()) continue;
        ArchiveRig a;
        a.Reset();
        c.block(a);
        std::error_code ec;
        if (c.fullDisk) {
            FileSizeLimit limit(a.archive.size() + 500);
            ASSERT_TRUE(limit.Applied());
            ec = ArchiveOldGames(a.files, 3, 97);
        } else {
            ec = ArchiveOldGames(a.files, 3, 97);
        }
        c.unblock(a);
        EXPECT_TRUE(ec);
        EXPECT_EQ(ReadText(a.files.archive), a.archive);
        EXPECT_EQ(ReadText(a.files.record), a.record);
        EXPECT_FALSE(fs::exists(a.files.marker));
        // Once the cause is gone the move is made.
        EXPECT_FALSE(ArchiveOldGames(a.files, 3, 97));
        EXPECT_EQ(a.GamesIn(a.files.record), 3u);
        EXPECT_EQ(a.GamesIn(a.files.archive), 6u);
    }
}

}  // namespace
}  // namespace lodrin::test
