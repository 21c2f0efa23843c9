// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/GameRecorder.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "game/GameSetup.h"
#include "store/BinaryFile.h"
#include "store/RecordArchive.h"

namespace lodrin {

namespace {

// A plain file's length, 0 when there is none; nothing when it is something
// else or cannot be told.
std::optional<std::uintmax_t> FileLength(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) return 0;
    if (ec || !std::filesystem::is_regular_file(st)) return std::nullopt;
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return length;
}

}  // namespace

std::string NowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string UnreadableRecordMessage(const std::filesystem::path& path) {
    return "Part of the game record " + path.string() +
           " could not be read. The games it belongs to are shown as far as they could be "
           "read.";
}

GameRecorder::GameRecorder(std::filesystem::path folder, std::string user)
    : user_(user), files_(RecordFilesOf(folder, user)), path_(files_.record) {}

std::optional<RecordFileContent> GameRecorder::Prepare(Message& message) {
    // A move of the oldest games cut short is finished before anything else
    // reads or writes the record.
    if (std::error_code ec = FinishArchiveMove(files_); ec && !archiveReported_) {
        message = "Could not finish moving the oldest games of " + path_.string() + " to " +
                  files_.archive.string() + " (" + ec.message() + ").";
        archiveReported_ = true;
    }
    // Past the cap the oldest games move first, a bounded step at a time, so
    // that only the games that stay are read. A failure leaves them in the
    // record; it is said once, after anything said of the record itself.
    Message archived;
    std::error_code typeEc;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, typeEc)))
        if (std::error_code ec = ArchiveOldGames(files_, RecordCap); ec && !archiveReported_) {
            archiveReported_ = true;
            archived = "Could not move the oldest games of " + path_.string() + " to " +
                       files_.archive.string() + " (" + ec.message() + ").";
        }
    std::optional<RecordFileContent> content = ReadRecordFile(path_);
    if (message.empty()) message = archived;
    if (!content) return content;
    if (content->cutShort) {
        // The tail a write cut short holds nothing that can be read back;
        // cut it off so the next line starts afresh. It is reported once.
        CutUnfinishedLine(path_);
        content = ReadRecordFile(path_);
        if (!unreadableReported_) {
            message = UnreadableRecordMessage(path_);
            unreadableReported_ = true;
        }
    }
    if (content && content->damaged && !unreadableReported_) {
        message = UnreadableRecordMessage(path_);
        unreadableReported_ = true;
    }
    return content;
}

GameRecorder::Message GameRecorder::Append(const std::string& text) {
    if (writeFailed_) return {};
    if (std::error_code ec = AppendToFile(path_, text)) {
        writeFailed_ = true;
        return "Could not write to " + path_.string() + " (" + ec.message() +
               "). This game is not recorded.";
    }
    return {};
}

GameRecorder::Message GameRecorder::BeginGame(const GameRecord& header) {
    Message message;
    Prepare(message);
    game_ = header;
    game_.events.clear();
    game_.result.reset();
    game_.resumedAt.reset();
    board_ = StartingPosition();
    cube_ = 1;
    recording_ = true;
    writeFailed_ = false;
    // Built by appending: GCC 12 warns falsely of an overlap in "\n" + text.
    std::string lines = "\n";
    lines += GameHeaderLines(game_);
    beganAt_ = FileLength(path_);
    Message m = Append(lines);
    headerEnd_ = m.empty() ? FileLength(path_) : std::nullopt;
    return message.empty() ? m : message;
}

void GameRecorder::ForgetUnbegunGame() {
    const bool unbegun = recording_ && game_.events.empty() && !game_.resumedAt && !writeFailed_;
    recording_ = false;
    if (!unbegun || !beganAt_ || !headerEnd_ || FileLength(path_) != headerEnd_) return;
    CutFileAt(path_, *beganAt_);
}

GameRecorder::Message GameRecorder::ResumeGame(const GameRecord& header, const Position& board,
                                               int cubeValue, int cubeOwner) {
    Message message;
    const std::optional<RecordFileContent> content = Prepare(message);
    beganAt_.reset();
    headerEnd_.reset();
    writeFailed_ = false;
    recording_ = true;
    if (content && !content->games.empty()) {
        const GameRecord& last = content->games.back();
        const std::optional<Position> reached = ReplayRecord(last);
        // The suspension's own line may be missing (written by a program
        // cut off before it): an unfinished game that reaches the board will do.
        // A double taken just before the suspension is recorded with the
        // next turn, as a cube turned since.
        if (!last.result && !last.damaged && reached && SameBoard(*reached, board) &&
            last.FinalCube() <= cubeValue) {
            game_ = last;
            board_ = *reached;
            cube_ = last.FinalCube();
            RecordEvent e;
            e.kind = RecordEventKind::Resume;
            e.player = Human;
            game_.events.push_back(e);
            Message m = Append(EventLine(e));
            return message.empty() ? m : message;
        }
    }
    game_ = header;
    game_.events.clear();
    game_.result.reset();
    game_.resumedAt = board;
    game_.resumedCubeValue = cubeValue;
    game_.resumedCubeOwner = cubeValue > 1 ? cubeOwner : Nobody;
    board_ = board;
    cube_ = cubeValue;
    // Built by appending: GCC 12 warns falsely of an overlap in "\n" + text.
    std::string lines = "\n";
    lines += GameHeaderLines(game_);
    Message m = Append(lines);
    return message.empty() ? m : message;
}

GameRecorder::Message GameRecorder::Record(const RecordEvent& e) {
    if (!recording_) return {};
    RecordEvent event = e;
    if (event.kind == RecordEventKind::Move) {
        NormaliseSteps(board_, event.player, event.steps);
        PlaySteps(board_, event.player, event.steps);
    }
    game_.events.push_back(event);
    return Append(EventLine(event));
}

GameRecorder::Message GameRecorder::Finish(const RecordResult& r) {
    if (!recording_) return {};
    recording_ = false;
    game_.result = r;
    return Append(ResultLines(r));
}

void GameRecorder::Keep(Message& first, Message next) {
    if (first.empty()) first = std::move(next);
}

namespace {

RecordEvent EventOf(RecordEventKind kind, int player) {
    RecordEvent e;
    e.kind = kind;
    e.player = player;
    return e;
}

int OtherSide(int player) { return player == Computer ? Human : Computer; }

}  // namespace

GameRecorder::Message GameRecorder::CubeTurned(int cubeValue, int cubeOwner) {
    if (cubeValue == cube_ || cubeOwner == Nobody) return {};
    cube_ = cubeValue;
    Message m = Record(EventOf(RecordEventKind::Double, OtherSide(cubeOwner)));
    RecordEvent take = EventOf(RecordEventKind::Take, cubeOwner);
    take.cubeValue = cubeValue;
    take.cubeOwner = cubeOwner;
    Keep(m, Record(take));
    return m;
}

GameRecorder::Message GameRecorder::Opening(int computerDie, int humanDie) {
    RecordEvent e = EventOf(RecordEventKind::Opening, Nobody);
    e.die1 = computerDie;
    e.die2 = humanDie;
    return Record(e);
}

GameRecorder::Message GameRecorder::TurnEnded(int player, bool rolled, int die1, int die2,
                                              const MoveList& steps, int cubeValue, int cubeOwner) {
    if (!recording_) return {};
    Message m = CubeTurned(cubeValue, cubeOwner);
    RecordEvent e = EventOf(RecordEventKind::ClosedOut, player);
    if (rolled) {
        e.die1 = die1;
        e.die2 = die2;
        e.steps = StepsOfMove(board_, player, steps);
        e.kind = e.steps.empty() ? RecordEventKind::CannotMove : RecordEventKind::Move;
    }
    Keep(m, Record(e));
    return m;
}

GameRecorder::Message GameRecorder::GameEnded(int winner, bool conceded, const Position& board,
                                              int cubeValue, int cubeOwner,
                                              const RecordResult& result) {
    if (!recording_) return {};
    Message m = CubeTurned(cubeValue, cubeOwner);
    const int loser = OtherSide(winner);
    if (conceded) {
        Keep(m, Record(EventOf(RecordEventKind::Concede, loser)));
    } else if (board.Off[winner].Count != 15) {
        Keep(m, Record(EventOf(RecordEventKind::Double, winner)));
        Keep(m, Record(EventOf(RecordEventKind::Drop, loser)));
    }
    Keep(m, Finish(result));
    return m;
}

GameRecorder::Message GameRecorder::Suspended(int cubeValue, int cubeOwner) {
    if (!recording_) return {};
    Message m = CubeTurned(cubeValue, cubeOwner);
    Keep(m, Record(EventOf(RecordEventKind::Suspend, Human)));
    return m;
}

}  // namespace lodrin
