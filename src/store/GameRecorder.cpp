#include "store/GameRecorder.h"

#include <utility>

#include "game/GameSetup.h"
#include "store/UserFiles.h"

namespace lodrin {

std::string UnreadableRecordMessage(const std::filesystem::path& path) {
    return "Part of the game record " + path.string() +
           " could not be read. The games it belongs to are shown as far as they could be "
           "read.";
}

GameRecorder::GameRecorder(std::filesystem::path folder, std::string user)
    : path_(RecordFile(folder, user)), archive_(RecordArchiveFile(folder, user)) {}

std::optional<RecordFileContent> GameRecorder::Prepare(Message& message) {
    std::optional<RecordFileContent> content = ReadRecordFile(path_);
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
    if (content && content->games.size() > RecordCap) {
        if (std::error_code ec = ArchiveOldGames(path_, archive_, RecordCap); ec && message.empty())
            message = "Could not move the oldest games of " + path_.string() + " to " +
                      archive_.string() + " (" + ec.message() + ").";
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
    recording_ = true;
    writeFailed_ = false;
    Message m = Append("\n" + GameHeaderLines(game_));
    return message.empty() ? m : message;
}

GameRecorder::Message GameRecorder::ResumeGame(const GameRecord& header, const Position& board,
                                               int cubeValue, int cubeOwner) {
    Message message;
    const std::optional<RecordFileContent> content = Prepare(message);
    writeFailed_ = false;
    recording_ = true;
    if (content && !content->games.empty()) {
        const GameRecord& last = content->games.back();
        const std::optional<Position> reached = ReplayRecord(last);
        if (last.Suspended() && !last.damaged && reached && *reached == board &&
            last.FinalCube() == cubeValue) {
            game_ = last;
            board_ = *reached;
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
    Message m = Append("\n" + GameHeaderLines(game_));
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

}  // namespace lodrin
