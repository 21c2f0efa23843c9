// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>
#include <string>

#include "game/GameSetup.h"
#include "store/BinaryFile.h"
#include "store/GameRecord.h"
#include "store/GameRecorder.h"
#include "store/RecordArchive.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

RecordEvent Event(RecordEventKind kind, int player, int d1 = 0, int d2 = 0,
                  std::vector<PlayedStep> steps = {}) {
    RecordEvent e;
    e.kind = kind;
    e.player = player;
    e.die1 = d1;
    e.die2 = d2;
    e.steps = std::move(steps);
    return e;
}

RecordEvent Take(int player, int cube) {
    RecordEvent e = Event(RecordEventKind::Take, player);
    e.cubeValue = cube;
    e.cubeOwner = player;
    return e;
}

// A short game as the file holds it, every kind of line in it.
const char* const SampleText =
    "game: 2026-12-20 16:21:05\n"
    "player: Ann Lee\n"
    "direction: counterclockwise\n"
    "doubling: on\n"
    "doubles defeated: off\n"
    "level: Standard\n"
    "opening: computer 3, human 1\n"
    "computer 3-1: 8/5 6/5\n"
    "human: doubles\n"
    "computer: takes, cube 2 owned by computer\n"
    "human 6-6: 24/18(2) 13/7(2)\n"
    "computer 5-2: 13/8 13/11\n"
    "human: suspends\n"
    "human: resumes\n"
    "human 4-4: cannot move\n"
    "computer: closed out\n"
    "computer: concedes\n"
    "result: human wins gammon, 4 points\n"
    "end\n";

GameRecord Sample() {
    GameRecord g;
    g.started = "2026-12-20 16:21:05";
    g.player = "Ann Lee";
    g.clockwise = false;
    RecordEvent opening = Event(RecordEventKind::Opening, Nobody, 3, 1);
    g.events = {opening,
                Event(RecordEventKind::Move, Computer, 3, 1, {{8, 5}, {6, 5}}),
                Event(RecordEventKind::Double, Human),
                Take(Computer, 2),
                Event(RecordEventKind::Move, Human, 6, 6, {{24, 18}, {24, 18}, {13, 7}, {13, 7}}),
                Event(RecordEventKind::Move, Computer, 5, 2, {{13, 8}, {13, 11}}),
                Event(RecordEventKind::Suspend, Human),
                Event(RecordEventKind::Resume, Human),
                Event(RecordEventKind::CannotMove, Human, 4, 4),
                Event(RecordEventKind::ClosedOut, Computer),
                Event(RecordEventKind::Concede, Computer)};
    g.result = RecordResult{Human, ResultKind::Gammon, 4};
    return g;
}

TEST(GameRecord, TheFileReadsAsAPersonWouldWriteIt) {
    const GameRecord g = Sample();
    EXPECT_EQ(FormatGame(g), SampleText);
    const RecordFileContent read = ParseRecords(SampleText);
    EXPECT_FALSE(read.damaged);
    ASSERT_EQ(read.games.size(), 1u);
    EXPECT_EQ(read.games[0], g);
    EXPECT_EQ(read.games[0].FinalCube(), 2);
    EXPECT_EQ(read.games[0].MoveCount(), 4);
    // Lines ended the other platform's way read the same.
    std::string crlf;
    for (char c : std::string(SampleText)) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const RecordFileContent other = ParseRecords(crlf);
    EXPECT_FALSE(other.damaged);
    ASSERT_EQ(other.games.size(), 1u);
    EXPECT_EQ(other.games[0], g);
    // A finished game is not suspended, whatever its last line before the
    // result; one whose last line is a suspension is.
    GameRecord suspended = g;
    suspended.events.push_back(Event(RecordEventKind::Suspend, Human));
    EXPECT_FALSE(suspended.Suspended());
    suspended.result.reset();
    EXPECT_TRUE(suspended.Suspended());
    EXPECT_FALSE(g.Suspended());
}

// A match's game notes the match and its score before the game; the
// sample, a money game from before matches, has no such line and reads as
// money play. A match line that cannot be a match's ends its game.
TEST(GameRecord, AMatchGameNotesItsMatch) {
    EXPECT_FALSE(ParseRecords(SampleText).games.at(0).match.IsMatch());
    struct Case {
        MatchScore match;
        const char* line;
    } cases[] = {{{5, 2, 3, false}, "match: 5 2 3\n"},
                 {{5, 4, 2, true}, "match: 5 4 2 crawford\n"},
                 {{25, 0, 24, true}, "match: 25 0 24 crawford\n"},
                 {{1, 0, 0, false}, "match: 1 0 0\n"}};
    const std::string sample = SampleText;
    const std::size_t after = sample.find("opening:");
    for (const Case& c : cases) {
        GameRecord g = Sample();
        g.match = c.match;
        const std::string text = sample.substr(0, after) + c.line + sample.substr(after);
        EXPECT_EQ(FormatGame(g), text) << c.line;
        const RecordFileContent read = ParseRecords(text);
        EXPECT_FALSE(read.damaged) << c.line;
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0], g) << c.line;
    }
    for (const char* bad : {"match: 5 5 0\n", "match: 5 2\n", "match: 0 0 0\n",
                            "match: 5 2 3 crawfords\n", "match: 26 0 0\n", "match: 5 -1 0\n"}) {
        const std::string text = sample.substr(0, after) + bad + sample.substr(after);
        const RecordFileContent read = ParseRecords(text);
        EXPECT_TRUE(read.damaged) << bad;
        ASSERT_EQ(read.games.size(), 1u) << bad;
        EXPECT_TRUE(read.games[0].damaged) << bad;
    }
}

// One point is said in the singular wherever a result is written.
TEST(GameRecord, OnePointIsSingular) {
    struct Case {
        int points;
        const char* line;
    } cases[] = {{1, "result: human wins single, 1 point\nend\n"},
                 {2, "result: human wins single, 2 points\nend\n"},
                 {192, "result: human wins single, 192 points\nend\n"}};
    for (const Case& c : cases) {
        const RecordResult r{Human, ResultKind::Single, c.points};
        EXPECT_EQ(ResultLines(r), c.line);
        GameRecord g;
        g.result = r;
        const RecordFileContent read = ParseRecords(FormatGame(g));
        EXPECT_FALSE(read.damaged) << c.points;
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0].result, r);
    }
}

TEST(GameRecord, RandomWholeGamesReadBackEntryByEntry) {
    std::string file;
    std::vector<GameRecord> games;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        games.push_back(RandomGame(seed));
        file += '\n';
        file += FormatGame(games.back());
    }
    const RecordFileContent read = ParseRecords(file);
    EXPECT_FALSE(read.damaged);
    ASSERT_EQ(read.games.size(), games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(read.games[i], games[i]) << "game " << i;
        // The moves play on the board from the start to the end.
        const auto end = ReplayRecord(read.games[i]);
        ASSERT_TRUE(end.has_value());
        if (read.games[i].result && read.games[i].events.back().kind == RecordEventKind::Move) {
            EXPECT_EQ(end->Off[read.games[i].result->winner].Count, 15);
        }
    }
}

TEST(GameRecord, WhatCannotBeReadEndsItsGameAndTheRestIsRead) {
    const std::string good = FormatGame(RandomGame(3));
    // A good board: the starting position.
    const std::string board =
        "resumed at: -2 0 0 0 0 5 0 3 0 0 0 -5 5 0 0 0 -3 0 -5 0 0 0 0 2 0 0 0 0\ncube: 1\n";
    {
        const RecordFileContent read = ParseRecords("game: x\n" + board);
        EXPECT_FALSE(read.damaged);
        ASSERT_EQ(read.games.size(), 1u);
        ASSERT_TRUE(read.games[0].resumedAt);
        EXPECT_TRUE(SameBoard(*read.games[0].resumedAt, StartingPosition()));
    }
    struct Case {
        const char* what;
        std::string text;
        std::size_t games;
        bool firstDamaged;
        bool cutShort;
    } cases[] = {
        {"a line cut short at the end", good + "game: 2026-12-20 17:00:00\nhuman 6-4: 24/1", 2,
         false, true},
        {"a move that is no move",
         good.substr(0, good.find("\nhuman ") + 1) + "human 6-4: 24/x\n" +
             good.substr(good.find("\nhuman ") + 1) + "\n" + good,
         2, true, false},
        {"a roll that is no roll", "game: x\ncomputer 7-1: 8/1\nend\n" + good, 2, true, false},
        {"a line before any game", "hello\n" + good, 1, false, false},
        {"lines after the end", good + "computer 3-1: 8/5 6/5\n" + good, 2, false, false},
        {"a board that is not 15 pieces each",
         "game: x\nresumed at: 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n\n" + good,
         2, true, false},
        {"a board of 15 pieces for one side only",
         "game: x\nresumed at: -2 0 0 0 0 5 0 3 0 0 0 -5 5 0 0 0 -3 0 -5 0 0 0 0 2 0 1 0 0\n" +
             good,
         2, true, false},
        {"a second board", "game: x\n" + board + board + good, 2, true, false},
        {"a board after the opening",
         "game: x\nopening: computer 3, human 1\n" + board.substr(0, board.find('\n') + 1) + good,
         2, true, false},
        {"a cube of 3", "game: x\nopening: computer 3, human 1\ncomputer: takes, cube 3\n" + good,
         2, true, false},
        {"a cube owned by nobody",
         "game: x\nopening: computer 3, human 1\ncomputer: takes, cube 2 owned by nobody\n" + good,
         2, true, false},
        {"a take without the cube",
         "game: x\nopening: computer 3, human 1\ncomputer: takes\n" + good, 2, true, false},
        {"equal opening dice", "game: x\nopening: computer 3, human 3\n" + good, 2, true, false},
        {"no points", "game: x\nresult: human wins single, 0 points\nend\n" + good, 2, true, false},
        {"an end without a result", "game: x\nopening: computer 3, human 1\nend\n" + good, 2, true,
         false},
        {"a line after the result",
         "game: x\nresult: human wins single, 1 point\nhuman 6-4: 24/18 13/9\nend\n" + good, 2,
         true, false},
        {"a second result",
         "game: x\nresult: human wins single, 1 point\nresult: human wins single, 1 point\nend\n" +
             good,
         2, true, false},
        {"a file cut inside a game line", good + "\ngame: 2026-12-2", 1, false, true},
    };
    for (const Case& c : cases) {
        const RecordFileContent read = ParseRecords(c.text);
        EXPECT_TRUE(read.damaged) << c.what;
        EXPECT_EQ(read.cutShort, c.cutShort) << c.what;
        ASSERT_EQ(read.games.size(), c.games) << c.what;
        EXPECT_EQ(read.games[0].damaged, c.firstDamaged) << c.what;
        // The good game is read whole.
        const GameRecord& last = read.games.back();
        if (!c.cutShort) {
            EXPECT_FALSE(last.damaged) << c.what;
            EXPECT_EQ(last, RandomGame(3)) << c.what;
        }
    }
    // The damaged game keeps what came before the bad line.
    const RecordFileContent cut = ParseRecords(cases[1].text);
    EXPECT_GT(cut.games[0].events.size(), 1u);
    EXPECT_FALSE(cut.games[0].result);
}

struct RecorderRig {
    StoreRig rig;
    fs::path file = rig.folder / "Ann Lee.REC";
    GameRecord Header() const {
        GameRecord h;
        h.started = "2026-12-20 17:01:02";
        h.player = "Ann Lee";
        return h;
    }
};

TEST(GameRecorder, WritesEachLineAsItHappensAndReadsBackTheGame) {
    RecorderRig r;
    GameRecorder rec(r.rig.folder, "Ann Lee");
    const GameRecord game = RandomGame(11);
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    for (const RecordEvent& e : game.events) {
        EXPECT_EQ(rec.Record(e), "");
        // Each line is in the file as soon as it is recorded.
        const auto now = ReadRecordFile(r.file);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->games.back().events.back(), e);
    }
    EXPECT_EQ(rec.Finish(*game.result), "");
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read && read->games.size() == 1);
    GameRecord expected = game;
    expected.started = "2026-12-20 17:01:02";
    expected.clockwise = true;
    EXPECT_EQ(read->games[0], expected);
    EXPECT_EQ(rec.Board(), *ReplayRecord(expected));

    // A second game follows the first, after an empty line; both stay.
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    EXPECT_EQ(ReadRecordFile(r.file)->games.size(), 2u);
    EXPECT_NE(ReadText(r.file).find("end\n\ngame: " + r.Header().started + "\n"),
              std::string::npos);
}

TEST(GameRecorder, ASuspendedGameCarriesOnWhenResumed) {
    RecorderRig r;
    const GameRecord game = RandomGame(5);
    Position board;
    {
        GameRecorder rec(r.rig.folder, "Ann Lee");
        rec.BeginGame(r.Header());
        for (std::size_t i = 0; i < 8; ++i) rec.Record(game.events[i]);
        rec.Record(Event(RecordEventKind::Suspend, Human));
        board = rec.Board();
    }
    // The next session takes it up where it stood.
    GameRecorder rec(r.rig.folder, "Ann Lee");
    EXPECT_EQ(rec.ResumeGame(r.Header(), board, 1, Nobody), "");
    for (std::size_t i = 8; i < game.events.size(); ++i) rec.Record(game.events[i]);
    rec.Finish(*game.result);
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read && read->games.size() == 1);
    const GameRecord& g = read->games[0];
    EXPECT_FALSE(g.resumedAt);
    EXPECT_EQ(g.events[8].kind, RecordEventKind::Suspend);
    EXPECT_EQ(g.events[9].kind, RecordEventKind::Resume);
    EXPECT_EQ(g.result, game.result);
    EXPECT_EQ(g.MoveCount(), game.MoveCount());
}

TEST(GameRecorder, AGameSuspendedWithoutARecordStartsAtItsPosition) {
    RecorderRig r;
    // The file's last game is finished: the suspension is older than it.
    WriteText(r.file, FormatGame(RandomGame(2)));
    Position board = StartingPosition();
    PlaySteps(board, Human, {{24, 18}, {13, 10}});
    GameRecorder rec(r.rig.folder, "Ann Lee");
    EXPECT_EQ(rec.ResumeGame(r.Header(), board, 2, Computer), "");
    rec.Record(Event(RecordEventKind::Move, Computer, 2, 1, {{13, 11}, {6, 5}}));
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read && read->games.size() == 2);
    const GameRecord& g = read->games[1];
    ASSERT_TRUE(g.resumedAt);
    EXPECT_EQ(g.resumedCubeValue, 2);
    EXPECT_EQ(g.resumedCubeOwner, Computer);
    EXPECT_EQ(g.FinalCube(), 2);
    Position after = board;
    PlaySteps(after, Computer, {{13, 11}, {6, 5}});
    EXPECT_EQ(*ReplayRecord(g), after);
    // The cube it resumed at is no double of this game's.
    MoveList none;
    rec.TurnEnded(Human, true, 3, 3, none, 2, Computer);
    const GameRecord again = ReadRecordFile(r.file)->games.back();
    for (const RecordEvent& e : again.events) EXPECT_NE(e.kind, RecordEventKind::Double);
}

TEST(GameRecorder, ALineCutShortIsCutOffAndReportedOnce) {
    RecorderRig r;
    const std::string good = FormatGame(RandomGame(4));
    WriteText(r.file, good + "game: 2026-12-20 17:00:00\nhuman 6-4: 24/1");
    GameRecorder rec(r.rig.folder, "Ann Lee");
    const std::string said = rec.BeginGame(r.Header());
    EXPECT_NE(said.find(r.file.string()), std::string::npos) << said;
    rec.Record(Event(RecordEventKind::Opening, Nobody, 5, 2));
    // The next game says nothing more, and every good line is there.
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->cutShort);
    ASSERT_EQ(read->games.size(), 4u);
    EXPECT_EQ(read->games[0], RandomGame(4));
    EXPECT_EQ(read->games[2].events.size(), 1u);
    EXPECT_EQ(ReadText(r.file).rfind(good, 0), 0u);
    // The line cut short is gone, not run into the next.
    EXPECT_TRUE(read->games[1].events.empty());
    EXPECT_EQ(ReadText(r.file).find("human 6-4: 24/1\n"), std::string::npos);
}

TEST(GameRecorder, ARecordThatCannotBeReadNeverStopsTheGame) {
    RecorderRig r;
    // Not text at all, then a folder in the file's place.
    WriteRaw(r.file, {0, 1, 2, 3, 0xff, '\n'});
    GameRecorder rec(r.rig.folder, "Ann Lee");
    EXPECT_NE(rec.BeginGame(r.Header()).find(r.file.string()), std::string::npos);
    EXPECT_EQ(rec.Record(Event(RecordEventKind::Opening, Nobody, 5, 2)), "");
    EXPECT_EQ(ReadRecordFile(r.file)->games.size(), 1u);

    fs::remove(r.file);
    fs::create_directory(r.file);
    GameRecorder blocked(r.rig.folder, "Ann Lee");
    const std::string said = blocked.BeginGame(r.Header());
    EXPECT_EQ(said.rfind("Could not write to " + r.file.string(), 0), 0u) << said;
    // Once a game: the rest of the game goes on without a word.
    EXPECT_EQ(blocked.Record(Event(RecordEventKind::Opening, Nobody, 5, 2)), "");
    EXPECT_EQ(blocked.Finish({Human, ResultKind::Single, 1}), "");
}

TEST(GameRecorder, ANamedPipeInPlaceOfTheRecordIsNamedForWhatItIs) {
    RecorderRig r;
    ASSERT_EQ(::mkfifo(r.file.c_str(), 0600), 0);
    EXPECT_FALSE(ReadRecordFile(r.file));
    GameRecorder rec(r.rig.folder, "Ann Lee");
    const std::string said = rec.BeginGame(r.Header());
    EXPECT_NE(said.find("(Not a plain file)"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_fifo(r.file));
}

TEST(GameRecorder, ALinkInPlaceOfTheRecordIsNeitherWrittenNorRead) {
    RecorderRig r;
    const fs::path outside = r.rig.folder / "outside";
    fs::create_directory(outside);
    WriteText(outside / "target", FormatGame(RandomGame(1)));
    fs::create_symlink(outside / "target", r.file);
    EXPECT_FALSE(ReadRecordFile(r.file));
    EXPECT_TRUE(AppendToFile(r.file, "x\n"));
    EXPECT_TRUE(CutUnfinishedLine(r.file));
    GameRecorder rec(r.rig.folder, "Ann Lee");
    EXPECT_EQ(rec.BeginGame(r.Header()).rfind("Could not write to", 0), 0u);
    EXPECT_EQ(ReadText(outside / "target"), FormatGame(RandomGame(1)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(r.file)));
}

TEST(GameRecorder, OldestGamesMoveToTheArchiveAndNoneIsLost) {
    RecorderRig r;
    const RecordFiles files = RecordFilesOf(r.rig.folder, "Ann Lee");
    const fs::path archive = files.archive;
    std::string all;
    for (std::uint32_t seed = 1; seed <= 7; ++seed) {
        all += '\n';
        all += FormatGame(RandomGame(seed));
    }
    WriteText(r.file, all);
    EXPECT_FALSE(ArchiveOldGames(files, 3));
    const auto kept = ReadRecordFile(r.file);
    const auto old = ReadRecordFile(archive);
    ASSERT_TRUE(kept && old);
    ASSERT_EQ(kept->games.size(), 3u);
    ASSERT_EQ(old->games.size(), 4u);
    EXPECT_EQ(kept->games[0], RandomGame(5));
    EXPECT_EQ(old->games[3], RandomGame(4));
    // The two files together hold every byte of the old one.
    EXPECT_EQ(ReadText(archive) + ReadText(r.file), all);
    // Under the cap nothing moves; the archive only grows.
    EXPECT_FALSE(ArchiveOldGames(files, 3));
    EXPECT_EQ(ReadRecordFile(archive)->games.size(), 4u);
    EXPECT_FALSE(ArchiveOldGames(files, 1));
    EXPECT_EQ(ReadRecordFile(archive)->games.size(), 6u);
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

MoveList Steps(std::initializer_list<MoveEntry> entries) {
    MoveList l;
    for (const MoveEntry& e : entries) AppendStep(l, e.From, e.To);
    return l;
}

TEST(GameRecorder, TurnsReportedAsTheTurnCycleSeesThemBecomeTheRecord) {
    RecorderRig r;
    GameRecorder rec(r.rig.folder, "Ann Lee");
    rec.BeginGame(r.Header());
    rec.Opening(5, 2);
    // The computer opens with 5-2 in the game's numbering (it moves up).
    rec.TurnEnded(Computer, true, 2, 5, Steps({{12, 17}, {12, 14}}), 1, Nobody);
    // The human doubled before rolling and the computer took; the human
    // plays 6-4 in one piece, hitting on 14 (noted for Undo as {14, 0}).
    Position b = rec.Board();
    ASSERT_EQ(b.Pt(14).Count, 1);
    rec.TurnEnded(Human, true, 6, 4, Steps({{24, 18}, {14, 0}, {18, 14}}), 2, Computer);
    // The computer is on the bar; it cannot enter with 6-6 and says so.
    rec.TurnEnded(Computer, true, 6, 6, {}, 2, Computer);
    // A turn of the human's without a roll: closed out on the bar.
    rec.TurnEnded(Human, false, 0, 0, {}, 2, Computer);
    // The computer doubles and the human drops.
    Position end = rec.Board();
    rec.GameEnded(Computer, false, end, 2, Computer, {Computer, ResultKind::Single, 2});
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read && read->games.size() == 1);
    const std::string text = FormatGame(read->games[0]);
    const std::string moves = text.substr(text.find("opening:"));
    EXPECT_EQ(moves,
              "opening: computer 5, human 2\n"
              "computer 2-5: 13/11 13/8\n"
              "human: doubles\n"
              "computer: takes, cube 2 owned by computer\n"
              "human 6-4: 24/18 18/14*\n"
              "computer 6-6: cannot move\n"
              "human: closed out\n"
              "computer: doubles\n"
              "human: drops\n"
              "result: computer wins single, 2 points\n"
              "end\n");
}

TEST(GameRecorder, AConcessionAndABearOffEndTheGame) {
    RecorderRig r;
    GameRecorder rec(r.rig.folder, "Ann Lee");
    rec.BeginGame(r.Header());
    rec.Opening(1, 3);
    rec.TurnEnded(Human, true, 1, 3, Steps({{8, 5}, {6, 5}}), 1, Nobody);
    rec.GameEnded(Human, true, rec.Board(), 1, Nobody, {Human, ResultKind::Gammon, 2});
    EXPECT_FALSE(rec.Recording());
    // Nothing more is written once the game is over.
    rec.TurnEnded(Computer, true, 3, 1, Steps({{1, 4}}), 1, Nobody);
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read && read->games.size() == 1);
    const GameRecord& g = read->games[0];
    ASSERT_EQ(g.events.size(), 3u);
    EXPECT_EQ(g.events[2].kind, RecordEventKind::Concede);
    EXPECT_EQ(g.events[2].player, Computer);
    EXPECT_EQ(g.result, (RecordResult{Human, ResultKind::Gammon, 2}));

    // A bear-off that ends the game needs no concession or drop.
    Position home = StartingPosition();
    for (int i = 1; i <= 24; ++i) home.Pt(i) = {};
    home.Off[Human].Count = 15;
    home.Off[Computer].Count = 3;
    home.Pt(20) = {12, Computer};
    rec.BeginGame(r.Header());
    rec.GameEnded(Human, false, home, 1, Nobody, {Human, ResultKind::Single, 1});
    const auto again = ReadRecordFile(r.file);
    ASSERT_TRUE(again && again->games.size() == 2);
    EXPECT_TRUE(again->games[1].events.empty());
    EXPECT_TRUE(again->games[1].result);
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

TEST(GameRecorder, AReadOnlyRecordIsReportedAndLeftAsItWas) {
    if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    RecorderRig r;
    const std::string old = FormatGame(RandomGame(12));
    WriteText(r.file, old);
    fs::permissions(r.file, fs::perms::owner_write, fs::perm_options::remove);
    GameRecorder rec(r.rig.folder, "Ann Lee");
    EXPECT_EQ(rec.BeginGame(r.Header()).rfind("Could not write to " + r.file.string(), 0), 0u);
    EXPECT_EQ(rec.Opening(3, 1), "");
    fs::permissions(r.file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadText(r.file), old);
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// `n` copies of one game, as the record holds them.
std::string ManyGames(std::size_t n) {
    std::string one = "\n";
    one += FormatGame(RandomGame(1));
    std::string all;
    all.reserve(one.size() * n);
    for (std::size_t i = 0; i < n; ++i) all += one;
    return all;
}

std::size_t GamesIn(const fs::path& file) {
    const auto read = ReadRecordFile(file);
    return read ? read->games.size() : 0;
}

// The record keeps RecordCap games: at a game start past it, the oldest move
// to the archive; at it, nothing moves.
TEST(GameRecorder, TheOldestGamesMoveOnceTheRecordPassesItsCap) {
    RecorderRig r;
    const fs::path archive = r.rig.folder / "Ann Lee.ARC";
    WriteText(r.file, ManyGames(RecordCap));
    GameRecorder rec(r.rig.folder, "Ann Lee");
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(GamesIn(r.file), RecordCap + 1);
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    EXPECT_EQ(GamesIn(archive), 1u);
    EXPECT_EQ(GamesIn(r.file), RecordCap + 1);
    EXPECT_FALSE(fs::exists(RecordFilesOf(r.rig.folder, "Ann Lee").marker));
}

// An archive that cannot be written keeps the oldest games in the record:
// the move is reported once a session and the games go on being recorded.
TEST(GameRecorder, AnArchiveThatCannotBeWrittenKeepsTheOldestGamesInTheRecord) {
    RecorderRig r;
    const fs::path archive = r.rig.folder / "Ann Lee.ARC";
    const std::string old = ManyGames(RecordCap + 1);
    WriteText(r.file, old);
    fs::create_directory(archive);
    GameRecorder rec(r.rig.folder, "Ann Lee");
    const std::string said = rec.BeginGame(r.Header());
    EXPECT_EQ(said, "Could not move the oldest games of " + r.file.string() + " to " +
                        archive.string() + " (Is a directory).");
    EXPECT_EQ(rec.Opening(3, 1), "");
    EXPECT_EQ(ReadText(r.file).rfind(old, 0), 0u);
    EXPECT_EQ(GamesIn(r.file), RecordCap + 2);
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    EXPECT_EQ(GamesIn(r.file), RecordCap + 3);
    EXPECT_FALSE(fs::exists(RecordFilesOf(r.rig.folder, "Ann Lee").marker));
}

// The disk fills while a line is written: the failure is said once, the game
// goes on unrecorded, what was there stays; once there is room again the
// next game is recorded whole, and the line cut short is cut off and said
// once a session.
TEST(GameRecorder, AFullDiskIsReportedAndTheNextGameIsRecordedWhenThereIsRoom) {
    RecorderRig r;
    const std::string old = FormatGame(RandomGame(4));
    WriteText(r.file, old);
    GameRecorder rec(r.rig.folder, "Ann Lee");
    {
        FileSizeLimit limit(old.size() + 40);
        ASSERT_TRUE(limit.Applied());
        const std::string said = rec.BeginGame(r.Header());
        EXPECT_EQ(said, "Could not write to " + r.file.string() +
                            " (File too large). This game is not recorded.");
        EXPECT_EQ(rec.Opening(3, 1), "");
        EXPECT_EQ(rec.Finish({Human, ResultKind::Single, 1}), "");
    }
    EXPECT_EQ(ReadText(r.file).rfind(old, 0), 0u);
    const GameRecord game = RandomGame(11);
    EXPECT_EQ(rec.BeginGame(r.Header()), UnreadableRecordMessage(r.file));
    for (const RecordEvent& e : game.events) EXPECT_EQ(rec.Record(e), "");
    EXPECT_EQ(rec.Finish(*game.result), "");
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->damaged);
    EXPECT_FALSE(read->cutShort);
    ASSERT_EQ(read->games.size(), 3u);
    EXPECT_EQ(read->games[0], RandomGame(4));
    GameRecord expected = game;
    expected.started = r.Header().started;
    expected.clockwise = true;
    EXPECT_EQ(read->games[2], expected);

    // A second line cut short in the same session is cut off without a word.
    AppendToFile(r.file, "human 6-4: 24/1");
    EXPECT_EQ(rec.BeginGame(r.Header()), "");
    EXPECT_FALSE(ReadRecordFile(r.file)->cutShort);
}

struct ResumeCase {
    const char* what;
    // The file's last game, and the board and cube the suspended game has.
    std::function<void(GameRecorder&, Position&, int&, int&)> play;
    bool carriesOn;
};

// A resumed game carries on in its record only when that is the file's
// last game, unfinished, its moves lead to the board (pieces and owners),
// and its cube is no higher than the resumed game's.
TEST(GameRecorder, AResumeCarriesOnOnlyTheGameItSuspended) {
    const GameRecord game = RandomGame(5);
    const auto playSome = [&](GameRecorder& rec) {
        for (std::size_t i = 0; i < 8; ++i) rec.Record(game.events[i]);
    };
    const ResumeCase cases[] = {
        {"suspended",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             playSome(rec);
             rec.Suspended(1, Nobody);
             board = rec.Board();
         },
         true},
        {"a double taken just before the suspension",
         [&](GameRecorder& rec, Position& board, int& cube, int& owner) {
             playSome(rec);
             cube = 2;
             owner = Computer;
             rec.Suspended(2, Computer);
             board = rec.Board();
         },
         true},
        {"the suspension's line missing",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             playSome(rec);
             board = rec.Board();
         },
         true},
        {"finished, at the board its moves reach",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             playSome(rec);
             board = rec.Board();
             rec.Finish({Human, ResultKind::Single, 1});
         },
         false},
        {"the same counts with the owners changed",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             rec.Record(game.events[0]);
             rec.Suspended(1, Nobody);
             board = rec.Board();
             // The starting position: two of each side's on 24 and 1.
             board.Pt(24).Owner = Computer;
             board.Pt(1).Owner = Human;
         },
         false},
        {"a move in the record that does not play",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             playSome(rec);
             board = rec.Board();
             // From the bar, where the computer has nothing.
             ASSERT_EQ(board.Bar[Computer].Count, 0);
             rec.Record(Event(RecordEventKind::Move, Computer, 6, 5, {{25, 19}, {25, 20}}));
             rec.Suspended(1, Nobody);
         },
         false},
        {"the record's last game damaged after the moves that reach the board",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             playSome(rec);
             board = rec.Board();
             AppendToFile(rec.Path(), "human 6-4: 24/x\n");
             rec.Suspended(1, Nobody);
         },
         false},
        {"another board",
         [&](GameRecorder& rec, Position& board, int&, int&) {
             playSome(rec);
             rec.Suspended(1, Nobody);
             board = StartingPosition();
         },
         false},
        {"a higher cube in the record than in the game",
         [&](GameRecorder& rec, Position& board, int& cube, int& owner) {
             playSome(rec);
             rec.Suspended(4, Human);
             board = rec.Board();
             cube = 2;
             owner = Human;
         },
         false},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecorderRig r;
        Position board;
        int cube = 1;
        int owner = Nobody;
        {
            GameRecorder rec(r.rig.folder, "Ann Lee");
            rec.BeginGame(r.Header());
            c.play(rec, board, cube, owner);
        }
        const std::size_t before = ReadRecordFile(r.file)->games.at(0).events.size();
        const bool damaged = ReadRecordFile(r.file)->damaged;
        GameRecorder rec(r.rig.folder, "Ann Lee");
        EXPECT_EQ(rec.ResumeGame(r.Header(), board, cube, owner),
                  damaged ? UnreadableRecordMessage(r.file) : "");
        EXPECT_EQ(rec.Record(game.events[8]), "");
        const auto read = ReadRecordFile(r.file);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->damaged, damaged);
        ASSERT_EQ(read->games.size(), c.carriesOn ? 1u : 2u);
        const GameRecord& last = read->games.back();
        if (c.carriesOn) {
            EXPECT_FALSE(last.resumedAt);
            ASSERT_EQ(last.events.size(), before + 2);
            EXPECT_EQ(last.events[before].kind, RecordEventKind::Resume);
            EXPECT_EQ(last.FinalCube(), cube);
        } else {
            ASSERT_TRUE(last.resumedAt);
            EXPECT_TRUE(SameBoard(*last.resumedAt, board));
            EXPECT_EQ(last.resumedCubeValue, cube);
            EXPECT_EQ(last.events.size(), 1u);
        }
        EXPECT_TRUE(SameBoard(rec.Board(), *ReplayRecord(last)));
        // The recorder holds the game as the file does.
        if (!damaged) {
            EXPECT_EQ(rec.Current(), last);
        }
    }
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// The reader hands the games over one at a time with the lines they were
// read from; a line far longer than any the game writes is kept only to
// LongestRecordLine, and a limit reads only the file's first bytes.
TEST(RecordReader, ReadsAGameAtATimeInBoundedSteps) {
    GameRecord named = RandomGame(6);
    named.player = std::string(3 * LongestRecordLine, 'x');
    const std::string first = FormatGame(RandomGame(5));
    const std::string text = first + "\n" + FormatGame(named);
    std::istringstream in(text);
    RecordReader reader(in);
    GameRecord g;
    RecordLines lines;
    ASSERT_TRUE(reader.Next(g, lines));
    EXPECT_EQ(g, RandomGame(5));
    EXPECT_EQ(lines.game, 1u);
    // The opening is the seventh line, after the six of the heading.
    ASSERT_FALSE(lines.events.empty());
    EXPECT_EQ(lines.events[0], 7u);
    EXPECT_EQ(lines.events.size(), g.events.size());
    std::size_t count = 0;
    for (char c : first) count += c == '\n';
    EXPECT_EQ(lines.result, count - 1);
    ASSERT_TRUE(reader.Next(g, lines));
    EXPECT_EQ(lines.game, count + 2);
    EXPECT_EQ(g.player, std::string(LongestRecordLine - std::string("player: ").size(), 'x'));
    EXPECT_EQ(g.events, named.events);
    EXPECT_FALSE(reader.Next(g, lines));
    EXPECT_FALSE(reader.Damaged());
    EXPECT_FALSE(reader.CutShort());

    // The first game and part of the second's first line.
    RecorderRig r;
    WriteText(r.file, text);
    const auto part = ReadRecordFile(r.file, first.size() + 5);
    ASSERT_TRUE(part);
    ASSERT_EQ(part->games.size(), 1u);
    EXPECT_EQ(part->games[0], RandomGame(5));
    EXPECT_TRUE(part->cutShort);
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// A new game starts with the cube in the middle, whatever the last game's
// cube: the first double of the game is recorded.
TEST(GameRecorder, EachGameStartsWithTheCubeInTheMiddle) {
    RecorderRig r;
    GameRecorder rec(r.rig.folder, "Ann Lee");
    rec.BeginGame(r.Header());
    rec.Opening(3, 1);
    MoveList none;
    rec.TurnEnded(Computer, true, 3, 1, none, 2, Human);
    rec.GameEnded(Computer, true, rec.Board(), 2, Human, {Computer, ResultKind::Backgammon, 6});
    rec.BeginGame(r.Header());
    rec.Opening(3, 1);
    rec.TurnEnded(Computer, true, 3, 1, none, 2, Human);
    const auto read = ReadRecordFile(r.file);
    ASSERT_TRUE(read && read->games.size() == 2);
    ASSERT_GE(read->games[1].events.size(), 3u);
    EXPECT_EQ(read->games[1].events[1].kind, RecordEventKind::Double);
    EXPECT_EQ(read->games[1].events[2].kind, RecordEventKind::Take);
}

// A move's steps are written in the order the record keeps them, whatever
// order they were played in.
TEST(GameRecorder, StepsAreWrittenInTheirKeptOrder) {
    RecorderRig r;
    GameRecorder rec(r.rig.folder, "Ann Lee");
    rec.BeginGame(r.Header());
    const std::vector<PlayedStep> played{{13, 9}, {24, 18}};
    std::vector<PlayedStep> kept = played;
    NormaliseSteps(StartingPosition(), Human, kept);
    ASSERT_NE(kept, played);
    rec.Record(Event(RecordEventKind::Move, Human, 6, 4, played));
    EXPECT_EQ(ReadRecordFile(r.file)->games[0].events.back().steps, kept);
}

// A write that fails is said even when it is not the last of what one call
// writes, and when the result is the only line written.
TEST(GameRecorder, AFailedWriteIsSaidWhicheverLineFails) {
    struct Case {
        const char* what;
        std::function<std::string(GameRecorder&)> act;
    } cases[] = {
        {"a turn after a double taken",
         [](GameRecorder& rec) {
             MoveList none;
             return rec.TurnEnded(Computer, true, 3, 1, none, 2, Human);
         }},
        {"a game borne off",
         [](GameRecorder& rec) {
             Position home = StartingPosition();
             for (int i = 1; i <= 24; ++i) home.Pt(i) = {};
             home.Off[Human].Count = 15;
             home.Pt(20) = {15, Computer};
             return rec.GameEnded(Human, false, home, 1, Nobody, {Human, ResultKind::Gammon, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecorderRig r;
        GameRecorder rec(r.rig.folder, "Ann Lee");
        rec.BeginGame(r.Header());
        // Something else stands in the record's place now.
        fs::remove(r.file);
        fs::create_directory(r.file);
        EXPECT_EQ(c.act(rec).rfind("Could not write to " + r.file.string(), 0), 0u);
    }
}

}  // namespace
}  // namespace lodrin::test
