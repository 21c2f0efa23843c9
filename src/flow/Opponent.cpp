// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Opponent.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "ai/ExpertEval.h"
#include "flow/Context.h"
#include "flow/Match.h"
#include "platform/Platform.h"
#include "ui/Form.h"
#include "ui/MainWindow.h"

namespace lodrin {

void LoadExpert(Context& ctx, std::optional<engine::NeuralNet>& net) {
    std::string error, tableNote;
    net = engine::LoadExpertNets(engine::ExpertFilesIn(ctx.folder), error, tableNote);
    ctx.expert = net ? &*net : nullptr;
    ctx.expertError = net ? std::string() : error;
    ctx.expertNote.clear();
    // Without its bear-off table the Expert still plays, its bear-offs by
    // the race network; the preferences say so.
    if (net && !tableNote.empty())
        ctx.expertNote = "Plays its bear-offs by its race network: " + tableNote + ".";
}

Level LevelInPlay(const Context& ctx) {
    return ctx.g.Level == Level::Expert && ctx.expert != nullptr ? Level::Expert : Level::Standard;
}

bool ExpertPlays(const Context& ctx) { return LevelInPlay(ctx) == Level::Expert; }

std::unique_ptr<engine::ComputerPlayer> ComputerOpponent(const Context& ctx) {
    // The game's Expert looks two rolls ahead, its search shared among up
    // to four of the machine's cores (the same move on any number).
    const unsigned cores = std::thread::hardware_concurrency();
    const int threads = static_cast<int>(std::clamp(cores, 1u, 4u));
    return engine::MakeComputerPlayer(LevelInPlay(ctx), ctx.expert, engine::ExpertDepth::TwoPly,
                                      threads);
}

void ShowCaption(Context& ctx) {
    std::string caption = AppTitle(ctx.g.UserName);
    if (ExpertPlays(ctx)) caption += std::string(" ") + LevelName(Level::Expert);
    const std::string match = MatchScoreLine(ctx.g.Match);
    if (!match.empty()) caption += ", " + match;
    ctx.main.SetCaption(caption);
    const std::string level = LevelName(LevelInPlay(ctx));
    ctx.main.lblLevel.SetText(match.empty() ? level : level + "\n" + MatchScoreShort(ctx.g.Match));
    ctx.main.lblLevel.ToolTip = match;
    const std::string spoken = MatchScoreSpoken(ctx.g.Match);
    ctx.main.lblLevel.SetAccessible(
        {ctx.main.lblLevel.Accessible().name, spoken.empty() ? level : level + "; " + spoken});
}

void ReportExpertMissing(Context& ctx) {
    ctx.platform.MessageBox("The Expert level is not available: " + ctx.expertError +
                                ".\nThe game is played at the Standard level.",
                            AppName, MsgIcon::Information, MsgButtons::OK);
}

}  // namespace lodrin
