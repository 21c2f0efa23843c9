// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Match.h"

#include "flow/Context.h"
#include "flow/Opponent.h"
#include "flow/Preferences.h"
#include "flow/UserData.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/PlayerProfile.h"

namespace lodrin {

namespace {

// Words the match score, moves it on when a game ends and lets the player give the match up. The
// score in play is ctx.g.Match: LoadMatch fills it from the profile, ScoreMatchGame replaces it
// and AbandonMatch resets it to money play. The last two change the profile as well, and call
// ShowCaption only after g.Match is set, because the caption is built from it.
std::string PointsText(int points) {
    return std::to_string(points) + (points == 1 ? " point" : " points");
}

}  // namespace

// ShowCaption takes an empty result to mean money play and then leaves the match out of the
// caption, so the early return must stay empty.
std::string MatchScoreLine(const MatchScore& m) {
    if (!m.IsMatch()) return {};
    std::string s = std::to_string(m.length) + "-point match " + std::to_string(m.human) + "-" +
                    std::to_string(m.computer);
    if (m.crawford) s += ", Crawford game";
    return s;
}

std::string MatchScoreShort(const MatchScore& m) {
    if (!m.IsMatch()) return {};
    std::string s =
        std::to_string(m.human) + "-" + std::to_string(m.computer) + "/" + std::to_string(m.length);
    if (m.crawford) s += " Crawford";
    return s;
}

std::string MatchScoreSpoken(const MatchScore& m) {
    if (!m.IsMatch()) return {};
    std::string s = std::to_string(m.length) + "-point match: you " + std::to_string(m.human) +
                    ", " + AppName + " " + std::to_string(m.computer);
    if (m.crawford) s += "; Crawford game";
    return s;
}

void LoadMatch(Context& ctx) {
    GameState& g = ctx.g;
    if (const auto match = UserProfile(ctx).ReadMatch()) {
        // A match brings its own level, which replaces the game's; without one g.Level stays as it
        // was.
        g.Match = match->score;
        g.Level = match->level;
    } else {
        g.Match = {};
    }
}

std::string ScoreMatchGame(Context& ctx, const GameResult& result) {
    GameState& g = ctx.g;
    PlayerProfile profile = UserProfile(ctx);
    const bool humanWon = g.Winner == Human;
    const MatchScore after = AfterGame(g.Match, humanWon, result.points);
    // This is the level that really plays: Standard when g.Level is Expert but no network is
    // loaded.
    const Level level = LevelInPlay(ctx);

    // "You won." becomes "You won: 1 point."
    std::string text = ResultLine(g.Winner, result.kind);
    // Overwrites the last character whatever it is, so ResultLine must give a line that isn't
    // empty and ends in its full stop.
    text.back() = ':';
    text += " ";
    text += PointsText(result.points);
    text += ".\n\n";
    if (after.Over()) {
        // The score is kept by side but told winner first: computer 5, human 3 after a lost game
        // reads "5 to 3".
        const int winner = humanWon ? after.human : after.computer;
        const int loser = humanWon ? after.computer : after.human;
        text += humanWon ? "You have" : "I have";
        text += " won the match to ";
        text += PointsText(after.length);
        text += ", " + std::to_string(winner) + " to " + std::to_string(loser);
        text += ".\n\nPlay again?";
        profile.ClearMatch();
        profile.AddMatchResult(level, after.length, humanWon);
        // A new match starts from the length just played.
        ctx.preferences.proposedMatchLength = after.length;
    } else {
        text += "Match to ";
        text += PointsText(after.length);
        text += ": you " + std::to_string(after.human) + ", me " + std::to_string(after.computer);
        text += ".";
        if (after.crawford)
            text += "\nThe next game is the Crawford game: neither of us may double.";
        text += "\n\nNext game?";
        profile.WriteMatch({after, level});
    }
    // A finished score is kept here too, so the caption still shows it; AbandonMatch tests Over()
    // to leave such a match alone.
    g.Match = after;
    ShowCaption(ctx);
    return text;
}

std::string AbandonMatchQuestion(const MatchScore& m) {
    std::string text = "Abandon the " + std::to_string(m.length) + "-point match at " +
                       std::to_string(m.human) + "-" + std::to_string(m.computer);
    // AbandonMatch makes the same test before it counts a loss, so the two must change together or
    // the question would promise something else than is recorded.
    if (m.human == 0 && m.computer == 0)
        return text + "?\n\nNo game of it has been played: it is not counted.";
    return text + " (you " + std::to_string(m.human) + ", " + AppName + " " +
           std::to_string(m.computer) + ")?\n\nIt counts as a match you lost.";
}

bool AbandonMatch(Context& ctx) {
    GameState& g = ctx.g;
    const MatchScore m = g.Match;
    if (!m.IsMatch() || m.Over()) return false;
    // Any answer but Yes leaves both profile and game untouched.
    if (ctx.platform.MessageBox(AbandonMatchQuestion(m), AppName, MsgIcon::Question,
                                MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    PlayerProfile profile = UserProfile(ctx);
    profile.ClearMatch();
    if (m.human > 0 || m.computer > 0) profile.AddMatchResult(LevelInPlay(ctx), m.length, false);
    g.Match = {};
    ShowCaption(ctx);
    return true;
}

std::string MatchTotalsText(Context& ctx) {
    const std::vector<MatchTotal> totals = UserProfile(ctx).ReadMatchTotals();
    if (totals.empty()) return "No match has been finished yet.";
    std::string text;
    for (const MatchTotal& t : totals) {
        // The break goes before each line but the first, so the text has no empty last line.
        if (!text.empty()) text += "\n";
        text += std::string(LevelName(t.level)) + ", " + std::to_string(t.length) +
                "-point matches: won " + std::to_string(t.won) + ", lost " + std::to_string(t.lost);
    }
    return text;
}

void DisplayMatchTotals(Context& ctx) {
    ctx.platform.MessageBox(MatchTotalsText(ctx), "Match Scores", MsgIcon::Information,
                            MsgButtons::OK);
}

}  // namespace lodrin
