#include "store/History.h"

#include "game/GameResult.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/BinaryFile.h"
#include "store/GameRecorder.h"
#include "store/MatExport.h"
#include "store/UserFiles.h"
#include "ui/Env.h"

namespace lodrin {

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '.' || s.back() == '!')) s.pop_back();
    return s;
}

std::string DiceText(const RecordEvent& e) {
    return std::to_string(e.die1) + "-" + std::to_string(e.die2);
}

}  // namespace

std::string ResultText(const GameRecord& game) {
    if (game.result) return Trimmed(ResultLine(game.result->winner, game.result->kind));
    return game.Suspended() ? "Suspended" : "Not finished";
}

std::string GameAsText(const GameRecord& game, const std::string& human) {
    const auto name = [&](int player) {
        return player == Computer ? std::string(ComputerMatName) : human;
    };
    std::string t = human + " against " + ComputerMatName + ", " + game.started + "\n";
    t += "Level " + game.level + ", doubling " + (game.doubling ? "on" : "off") +
         ", doubles defeated " + (game.doublesDefeated ? "on" : "off") + "\n";
    if (game.resumedAt)
        t += "Taken up from a game suspended before games were recorded: it cannot be exported "
             "as a match.\n";
    if (game.damaged) t += "Part of this game's record could not be read.\n";
    t += "\n";
    int n = 0;
    for (const RecordEvent& e : game.events) {
        const std::string who = name(e.player);
        switch (e.kind) {
            case RecordEventKind::Opening:
                t += "Opening roll: " + std::string(ComputerMatName) + " " +
                     std::to_string(e.die1) + ", " + human + " " + std::to_string(e.die2) + "\n";
                break;
            case RecordEventKind::Move:
                t += std::to_string(++n) + ". " + who + " " + DiceText(e) + ": " +
                     FormatMove(e.steps) + "\n";
                break;
            case RecordEventKind::CannotMove:
                t += std::to_string(++n) + ". " + who + " " + DiceText(e) + ": cannot move\n";
                break;
            case RecordEventKind::ClosedOut:
                t += std::to_string(++n) + ". " + who + ": closed out, does not roll\n";
                break;
            case RecordEventKind::Double:
                t += who + " doubles\n";
                break;
            case RecordEventKind::Take:
                t += who + " takes: the cube is at " + std::to_string(e.cubeValue) + ", owned by " +
                     name(e.cubeOwner) + "\n";
                break;
            case RecordEventKind::Drop:
                t += who + " drops\n";
                break;
            case RecordEventKind::Concede:
                t += who + " concedes\n";
                break;
            case RecordEventKind::Suspend:
                t += "The game is suspended\n";
                break;
            case RecordEventKind::Resume:
                t += "The game is resumed\n";
                break;
        }
    }
    if (game.result) {
        const int p = game.result->points;
        t += "\n" + ResultText(game) + ": " + std::to_string(p) + (p == 1 ? " point" : " points") +
             "\n";
    } else {
        t += "\n" + ResultText(game) + "\n";
    }
    return t;
}

std::vector<HistoryRow> HistoryRows(const std::vector<GameRecord>& games,
                                    const std::string& human) {
    std::vector<HistoryRow> rows;
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        HistoryRow r;
        r.date = it->started;
        r.result = ResultText(*it);
        r.points = it->result ? it->result->points : 0;
        r.cube = it->FinalCube();
        r.moves = it->MoveCount();
        r.text = GameAsText(*it, human);
        r.exportable = ExportableAsMatch(*it);
        rows.push_back(std::move(r));
    }
    return rows;
}

void ShowHistory(Env& ctx) {
    const std::string user = ctx.g.UserName;
    const std::filesystem::path path = UserFile(ctx, RecordExt);
    std::vector<GameRecord> games;
    if (const auto content = ReadRecordFile(path)) {
        if (content->damaged || content->cutShort)
            ctx.platform.MessageBox(UnreadableRecordMessage(path), AppName, MsgIcon::Warning,
                                    MsgButtons::OK);
        games = content->games;
    }
    frmHistory form;
    form.Form_Load(HistoryRows(games, user));
    form.OnCopy = [&](const std::string& text) { ctx.platform.SetClipboardText(text); };
    form.OnExport = [&](const std::vector<int>& rows) {
        std::vector<GameRecord> chosen;
        // Rows are newest first; the match is written oldest first.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            chosen.push_back(games[games.size() - 1 - static_cast<std::size_t>(*it)]);
        if (chosen.empty()) return;
        const auto name = ctx.platform.SaveFileName(
            "Export games", (ctx.dataFolder / (user + " games.mat")).string());
        if (!name || name->empty()) return;
        std::string date = chosen.front().started.substr(0, 10);
        for (char& c : date)
            if (c == '-') c = '.';
        if (std::error_code ec = ReplaceFile(*name, ExportMat(chosen, user, date))) {
            ctx.platform.MessageBox("Could not write to " + *name + " (" + ec.message() + ").",
                                    AppName, MsgIcon::Error, MsgButtons::OK);
            return;
        }
        const std::size_t n = chosen.size();
        ctx.platform.MessageBox(
            "Exported " + std::to_string(n) + (n == 1 ? " game" : " games") + " to " + *name + ".",
            AppName, MsgIcon::Information, MsgButtons::OK);
    };
    ctx.platform.ShowModal(form);
}

}  // namespace lodrin
