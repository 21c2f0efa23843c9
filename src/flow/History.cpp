// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/History.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "flow/AnalysisKeeper.h"
#include "flow/Context.h"
#include "flow/HistoryText.h"
#include "flow/Review.h"
#include "flow/UserData.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "platform/Platform.h"
#include "store/GameRecord.h"
#include "store/GameRecorder.h"
#include "store/History.h"
#include "store/PlayerProfile.h"
#include "ui/Form.h"
#include "ui/frmHistory.h"

namespace lodrin {

namespace {

// The format must take exactly one double. The text is cut to what fits in 32 bytes with its
// terminator, so only short number formats belong here.
std::string Fixed(double v, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

// One pass over the kept totals fills both the map by key and the chart's games. The chart keeps
// the order of `kept`, and the two series share one list, told apart by their index. The words are
// put together last, from the finished list.
HistoryAnalyses HistoryAnalysesOf(const std::vector<KeptTotals>& kept) {
    HistoryAnalyses a;
    std::size_t games[TrendSeries] = {};
    for (const KeptTotals& k : kept) {
        const engine::SideSummary& human = k.analysis.sides[Human];
        // Entered before the test below, so a game without decisions still has figures for its row
        // though it is left off the chart. Should a key come twice, the later totals stand.
        a.human[k.key] = human;
        // A game where the human had no choice says nothing of his play.
        if (human.checkerDecisions + human.cubeDecisions == 0) continue;
        // Only the Expert's level name gives series 1; every other level counts in series 0, which
        // the text calls by the Standard level's name.
        const int series = k.level == LevelName(Level::Expert) ? 1 : 0;
        a.trend.push_back({human.ErrorRate(), series});
        ++games[series];
    }
    // The averages and the chart's top are worked out only for a chart with games. The map goes
    // back filled even here, since rows may have figures when the chart has none.
    if (a.trend.empty()) {
        a.text = "Your error rate will be charted here once a game is analysed.";
        return a;
    }
    // Read below by the same index as the chart's games, so averages[i] has to belong to
    // a.trend[i].
    const std::vector<double> averages = MovingAverages(a.trend);
    a.text =
        "Your error rate in each analysed game, in thousandths of a point lost per "
        "decision, oldest on the left; the chart's top is " +
        Fixed(TrendTop(a.trend), "%.0f") + ".";
    const char* colours[TrendSeries] = {"blue", "orange"};
    for (int series = 0; series < TrendSeries; ++series) {
        if (games[series] == 0) continue;
        double latest = 0;
        // The last match wins, leaving the average at the newest game of the series. With series
        // 0, 1, 0 in the list, series 0 ends with averages[2] and series 1 with averages[1].
        for (std::size_t i = 0; i < a.trend.size(); ++i)
            if (a.trend[i].series == series) latest = averages[i];
        // A series with fewer games than the window says how many it really has, so the text
        // doesn't claim an average over games not yet played.
        const std::size_t window = std::min(games[series], TrendWindow);
        a.text += std::string("\n") + LevelName(series == 1 ? Level::Expert : Level::Standard) +
                  " (" + colours[series] + "): " + std::to_string(games[series]) +
                  (games[series] == 1 ? " game" : " games") + ", the last " +
                  std::to_string(window) + " averaging " + Fixed(latest, "%.1f") + ".";
    }
    return a;
}

// The form keeps callbacks, not rows. They hold `list` by reference and `analyses` by pointer, so
// both must stay where they are while the form can ask; `user` is copied. With null `analyses` the
// rows come without error rate and luck.
void LoadHistoryForm(frmHistory& form, const HistoryList& list, const std::string& user,
                     const HistoryAnalyses* analyses) {
    // The rows are newest first, the list oldest first.
    const auto entryOf = [&list](int row) -> const HistoryEntry& {
        // With 5 games, row 0 is index 4 and row 4 is index 0. The row must lie within the list,
        // as the unsigned subtraction would wrap round for a larger one.
        return list.games[list.games.size() - 1 - static_cast<std::size_t>(row)];
    };
    form.RowText = [&list, user, entryOf](int row) {
        const HistoryEntry& entry = entryOf(row);
        if (const auto game = ReadListedGame(list, entry)) return GameAsText(*game, user);
        return ChangedGameText(entry);
    };
    form.Form_Load(static_cast<int>(list.games.size()), [entryOf, analyses](int row) {
        const HistoryEntry& entry = entryOf(row);
        HistoryRow r = HistoryRowOf(entry);
        if (!analyses) return r;
        // Looked up each time a row is asked for, so figures that arrive after loading show as
        // soon as the row is made again.
        const auto kept = analyses->human.find(entry.key);
        if (kept == analyses->human.end()) return r;
        r.errorRate = Fixed(kept->second.ErrorRate(), "%.1f");
        // The sign is written for good luck too, as in +0.25.
        r.luck = Fixed(kept->second.luck, "%+.2f");
        return r;
    });
}

// The callbacks set here refer to locals of this function. That holds because the window is modal:
// they are used while ShowModal runs, and the locals live until it returns.
void ShowHistory(Context& ctx) {
    const std::string user = ctx.g.UserName;
    // The rows first; a game's moves are read back when it is chosen,
    // copied or exported.
    const auto listed = std::make_shared<const HistoryList>(ListHistory(ctx.dataFolder, user));
    const HistoryList& list = *listed;
    for (const std::filesystem::path& file : list.damaged)
        ctx.platform.MessageBox(UnreadableRecordMessage(file), AppName, MsgIcon::Warning,
                                MsgButtons::OK);
    const std::vector<HistoryEntry>& games = list.games;
    frmHistory form;
    HistoryAnalyses analyses = HistoryAnalysesOf(KeptTotalsOf(ctx));
    if (ctx.analysis) {
        // `listed` is captured by value and handed on as a shared pointer, so the analysis can
        // hold the list by itself. The button goes off after one press, for as long as this window
        // is open.
        form.OnAnalyse = [&ctx, &form, listed] {
            AnalyseListedGames(ctx, listed, ListedGames::NotAnalysed);
            form.cmdAnalyse.SetEnabled(false);
        };
        // Games judged by other weights are judged again by these, and show
        // no figures until they are.
        AnalyseListedGames(ctx, listed, ListedGames::JudgedByOthers);
    }
    LoadHistoryForm(form, list, user, &analyses);
    form.lblTrend.SetText(analyses.text);
    form.DrawTrend = [&form, &analyses](Canvas& canvas) {
        DrawTrendChart(canvas, form.picTrend.Width(), form.picTrend.Height(), analyses.trend);
    };
    // Each game analysed while the window shows joins its rows and chart.
    ctx.analysisKept = [&ctx, &form, &analyses](std::uint64_t) {
        // Assigned in place: the rows and the chart refer to this very object, so they see the new
        // totals. It has to come before AnalysesChanged, which tells the form of them.
        analyses = HistoryAnalysesOf(KeptTotalsOf(ctx));
        form.lblTrend.SetText(analyses.text);
        form.AnalysesChanged();
    };
    // Declared after the form and the analyses, so it is destroyed before them, and the hook is
    // cleared while what it refers to still exists. It does so on every way out, exceptions
    // included.
    struct Unhook {
        Context& ctx;
        ~Unhook() { ctx.analysisKept = nullptr; }
    } unhook{ctx};
    form.OnCopy = [&](const std::string& text) { ctx.platform.SetClipboardText(text); };
    form.OnReview = [&](int row) {
        const HistoryEntry& entry = games[games.size() - 1 - static_cast<std::size_t>(row)];
        if (const auto game = ReadListedGame(list, entry))
            ShowReview(ctx, *game);
        else
            ctx.platform.MessageBox(ChangedGameText(entry), AppTitle("Review"), MsgIcon::Warning,
                                    MsgButtons::OK);
    };
    form.OnExport = [&](const std::vector<int>& rows) {
        // The rows are newest first; the match is written oldest first.
        std::vector<std::size_t> chosen;
        // Walking the rows backwards gives rising indices if the rows come in rising order: of 5
        // games, rows 0 and 2 become indices 2 and 4.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            chosen.push_back(games.size() - 1 - static_cast<std::size_t>(*it));
        if (chosen.empty()) return;
        if (!ListedMatchNumber(list, chosen)) {
            ctx.platform.MessageBox(
                "These games are of more than one match, or of a match and money play, and a "
                "match file holds one match.\nChoose the games of one match, or money games "
                "only.",
                AppName, MsgIcon::Information, MsgButtons::OK);
            return;
        }
        // In the folder the player last exported to, else the documents.
        PlayerProfile profile = UserProfile(ctx);
        std::filesystem::path folder = profile.ReadExportFolder();
        // Taking the error code keeps is_directory from throwing; a folder that can't be examined
        // counts as absent and the documents folder is used instead.
        std::error_code gone;
        if (folder.empty() || !std::filesystem::is_directory(folder, gone))
            folder = ctx.platform.DocumentsFolder();
        if (folder.empty()) folder = ctx.dataFolder;
        const auto name =
            ctx.platform.SaveFileName("Export games", SuggestedMatchFile(folder, user).string());
        // A cancelled dialog ends the export silently, with the remembered folder unchanged.
        if (!name || name->empty()) return;
        int written = 0;
        if (std::error_code ec = ExportListedGames(*name, list, chosen, user, written)) {
            ctx.platform.MessageBox("Could not write to " + *name + " (" + ec.message() + ").",
                                    AppName, MsgIcon::Error, MsgButtons::OK);
            return;
        }
        // Remembered only after the export succeeded, so a folder that could not be written to
        // isn't offered next time.
        profile.WriteExportFolder(std::filesystem::path(*name).parent_path().string());
        // A game whose record changed since the list was read is left out.
        const auto n = static_cast<std::size_t>(written);
        ctx.platform.MessageBox(
            "Exported " + std::to_string(n) + (n == 1 ? " game" : " games") + " to " + *name + ".",
            AppName, MsgIcon::Information, MsgButtons::OK);
    };
    ctx.platform.ShowModal(form);
}

}  // namespace lodrin
