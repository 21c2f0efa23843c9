// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Development.h"

#include <cstdint>
#include <optional>
#include <string>

#include "ai/EvalLog.h"
#include "flow/Context.h"
#include "flow/UserData.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "store/BinaryFile.h"
#include "store/DevelopmentPassword.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// A die's face from typed text: digits 1 to 6 alone, blanks around them
// allowed.
std::optional<std::int16_t> ParseDie(const std::string& text) {
    // " 4 " has its first and last non-blank at index 1, which leaves "4"; "12" keeps two
    // characters and is refused, and blanks alone stop at the next line.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(' ');
    const std::string digits = text.substr(first, last - first + 1);
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') return std::nullopt;
    return static_cast<std::int16_t>(digits[0] - '0');
}

// A die typed in answer to `prompt`, asked again until it is one; nullopt
// when the box is cancelled.
std::optional<std::int16_t> AskDie(Context& ctx, const std::string& prompt) {
    while (true) {
        const std::optional<std::string> answer = ctx.platform.InputBox(prompt, AppName, "");
        if (!answer) return std::nullopt;
        if (const auto die = ParseDie(*answer)) return *die;
    }
}

}  // namespace

void TypeTestDice(Context& ctx) {
    const auto first = AskDie(ctx, "Enter dice(1) amount");
    const auto second = first ? AskDie(ctx, "Enter dice(2) amount") : std::nullopt;
    if (!first || !second) {
        // Cancel is the way out of test mode: the roll keeps the dice it
        // rolled.
        ToggleTestMode(ctx);
        ctx.platform.MessageBox("Test mode is off. This roll keeps the dice as rolled.", AppName,
                                MsgIcon::Information, MsgButtons::OK);
        return;
    }
    ctx.g.Dice(1) = *first;
    ctx.g.Dice(2) = *second;
}

void AskDevelopmentPassword(Context& ctx) {
    // The password may have been set, changed or cleared from the command
    // line since the game started.
    ctx.settings.Reread();
    if (!DevelopmentPasswordSet(ctx.settings)) return;
    const std::optional<std::string> typed =
        ctx.platform.PasswordBox("Enter the development password", AppName);
    if (!typed || !DevelopmentPasswordMatches(ctx.settings, *typed)) return;
    for (Control* item : {&ctx.main.mnuDevelopment, &ctx.main.mnuLog, &ctx.main.mnuTest}) {
        item->SetVisible(true);
        item->SetEnabled(true);
    }
}

void ToggleTestMode(Context& ctx) {
    ctx.g.TestMode = !ctx.g.TestMode;
    ctx.main.mnuTest.SetText(ctx.g.TestMode ? "No &Test" : "&Test");
}

std::ostream* EvaluationLog(Context& ctx) { return ctx.development.log.get(); }

void CloseEvaluationLog(Context& ctx) {
    auto& log = ctx.development.log;
    if (!log) return;
    log->flush();
    log.reset();
    ctx.main.mnuLog.SetText("&Log");
}

void ToggleEvaluationLog(Context& ctx) {
    if (ctx.development.log) {
        CloseEvaluationLog(ctx);
        return;
    }
    const std::filesystem::path path = UserProfile(ctx).File(PlayerFileKind::Log);
    ctx.development.log = CreateLogFile(path);
    if (!ctx.development.log) {
        ctx.platform.MessageBox("Could not write to " + path.string() + ".", AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return;
    }
    ctx.main.mnuLog.SetText("No &Log");
}

}  // namespace lodrin
