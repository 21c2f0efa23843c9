// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Review.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ai/Expert.h"
#include "ai/Hint.h"
#include "ai/NeuralNet.h"
#include "ai/Search2Ply.h"
#include "display/BoardPainter.h"
#include "flow/AnalysisKeeper.h"
#include "flow/Context.h"
#include "flow/HistoryText.h"
#include "game/AppName.h"
#include "game/MoveNotation.h"
#include "platform/Platform.h"
#include "store/History.h"
#include "store/KeptAnalysis.h"
#include "store/RecordTrack.h"

namespace lodrin {

namespace {

using engine::Decision;
using engine::DecisionKind;

// Builds the review of a game: the texts, chart, board pictures and move rows that explain its
// decisions, and the windows that show them. ShowReview and ReviewLastGame obtain an analysis,
// kept or freshly made, and hand it to a GameReview shown modally. Inside it the decisions,
// standings, chart entries and rows run in parallel, so one entry number picks the same decision
// in each. Selecting an entry runs ShowEntry, which draws at once and leaves slow move rows to the
// worker, storing them for the next visit. ShowPositionReview does the like for a single position,
// with no analysis behind it.
std::string Format(const char* format, double value) {
    char text[32];
    // The format must take exactly one double. snprintf stops at the buffer's size, so a longer
    // text would be cut to 31 characters.
    std::snprintf(text, sizeof text, format, value);
    return text;
}
// The sign is written for gains too: 0.12 gives "+0.120".
std::string Signed(double v) { return Format("%+.3f", v); }
// Chances are kept as fractions of one: 0.625 gives "62.5%".
std::string Percent(double v) { return Format("%.1f%%", 100.0 * v); }

std::string MoveText(const std::vector<PlayedStep>& steps) {
    return steps.empty() ? std::string("no move") : FormatMove(steps);
}

// The human's chances and equity before a decision.
engine::Chances HumanChances(const Decision& d) {
    // A decision holds its chances from the side of the player who decides, so the computer's are
    // turned round.
    return d.player == Human ? d.before.chances : engine::Flipped(d.before.chances);
}
// In a match, the human's chance of the match.
double HumanEquity(const Decision& d, bool match) {
    // A chance of the match turns round as its complement, the computer's 0.6 being the human's
    // 0.4; an equity turns round by its sign, +0.25 becoming -0.25.
    if (match) return d.player == Human ? d.before.equity : 1 - d.before.equity;
    return d.player == Human ? d.before.equity : -d.before.equity;
}

std::string Who(int player) { return player == Human ? "you" : "the computer"; }
std::string Whose(int player) { return player == Human ? "your" : "the computer's"; }
std::string Capital(std::string s) {
    // Only the letters a to z are changed, whatever the locale; an empty text stays empty.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::string RollText(int die1, int die2) {
    // The larger die comes first whatever order they were thrown in: 3 and 5 give "5-3".
    return std::to_string(std::max(die1, die2)) + "-" + std::to_string(std::min(die1, die2));
}

// Lets a verdict's text stand in the middle of a sentence. Only A to Z are changed.
std::string Lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The best answer to a double for the side that answers: the doubler's
// equities turned round.
bool TakeIsRight(const Decision& d) { return -d.doubleTake >= -d.doublePass; }

// An equity as the review shows it: in a match, a chance of the match; a
// difference (luck) as one in points of it.
std::string ValueText(double v, bool match) { return match ? Percent(v) : Signed(v); }
std::string SwingText(double v, bool match) {
    // The sign tells good luck from bad: in a match 0.05 gives "+5.0% of the match", otherwise
    // "+0.050".
    return match ? Format("%+.1f%% of the match", 100.0 * v) : Signed(v);
}

// The loss is written without a sign, since the word "lost" already gives the direction. The
// mark's name follows only when the decision was marked.
std::string LostText(const Decision& d, bool match) {
    std::string t =
        "lost " + (match ? Format("%.1f%% of the match", 100.0 * d.lost) : Format("%.3f", d.lost));
    if (d.mark != engine::Mark::None) t += ", " + std::string(engine::MarkName(d.mark));
    return t;
}

std::string ChancesText(const engine::Chances& c) {
    return "win " + Percent(c[engine::OutWin]) + ", gammon " + Percent(c[engine::OutWinGammon]) +
           ", backgammon " + Percent(c[engine::OutWinBackgammon]);
}

// A move's steps in the mover's numbering, as the analysis writes them.
std::vector<PlayedStep> StepsOf(const Position& before, int player, const engine::NetMove& m) {
    std::vector<PlayedStep> steps;
    for (int i = 0; i < m.count; ++i) {
        const engine::NetStep& s = m.steps[static_cast<std::size_t>(i)];
        // A negative target is raised to 0, so steps to -2 and to 0 come out alike.
        steps.push_back(PlayedStep{s.from, std::max(0, static_cast<int>(s.to)), false});
    }
    // HintRows compares these steps with the played ones for equality, so both must be in the same
    // normal form; otherwise the played move might not be recognised.
    NormaliseSteps(before, player, steps);
    return steps;
}

// The rows of the best moves: each with its equity for the mover, how much
// less than the first it leaves, its depth and chances.
std::vector<std::string> HintRows(const std::vector<engine::HintMove>& moves,
                                  const Position& before, int player,
                                  const std::vector<PlayedStep>* played) {
    // A first pass turns all the moves into steps, because the width of the move column must be
    // known before any row is written.
    std::vector<std::vector<PlayedStep>> steps;
    std::size_t widest = 8;
    for (const engine::HintMove& m : moves) {
        steps.push_back(StepsOf(before, player, m.move));
        widest = std::max(widest, MoveText(steps.back()).size());
    }
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const engine::HintMove& m = moves[i];
        std::string move = MoveText(steps[i]);
        // Pads the move with spaces so that the equities line up. It never cuts, since `widest` is
        // at least the length of each move's text.
        move.resize(widest, ' ');
        std::string row = std::to_string(i + 1) + ". " + move + " " + Signed(m.equity);
        // Expects the best move first, as the others are measured against it: after a first move
        // at +0.200, one at +0.150 shows "(-0.050)".
        row += i == 0 ? std::string(" best    ") : " (" + Signed(m.equity - moves[0].equity) + ")";
        row += " " + std::to_string(m.plies) + "-ply, " + ChancesText(m.chances);
        // `played` is null for a position on its own, where no move has been made yet.
        if (played && steps[i] == *played) row += " (played)";
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> CubeRows(const Decision& d) {
    std::vector<std::string> rows;
    if (d.kind == DecisionKind::Cube) {
        // Any other verdict means that not doubling is best, so the "best" goes to the first row.
        const bool doubleRight = d.verdict == engine::CubeVerdict::DoubleTake ||
                                 d.verdict == engine::CubeVerdict::DoublePass;
        rows.push_back("No double      " + Signed(d.noDouble) + (doubleRight ? "" : "  best") +
                       (d.doubled ? "" : " (chosen)"));
        // A double is marked as chosen on this row even when the opponent went on to pass: the
        // answer is a Take decision with rows of its own.
        rows.push_back("Double, take   " + Signed(d.doubleTake) +
                       (d.verdict == engine::CubeVerdict::DoubleTake ? "  best" : "") +
                       (d.doubled ? " (chosen)" : ""));
        rows.push_back("Double, pass   " + Signed(d.doublePass) +
                       (d.verdict == engine::CubeVerdict::DoublePass ? "  best" : ""));
    } else {
        const bool take = TakeIsRight(d);
        rows.push_back("Take           " + Signed(-d.doubleTake) + (take ? "  best" : "") +
                       (d.took ? " (chosen)" : ""));
        rows.push_back("Pass           " + Signed(-d.doublePass) + (take ? "" : "  best") +
                       (d.took ? "" : " (chosen)"));
    }
    rows.push_back("Verdict: " + std::string(engine::CubeVerdictText(d.verdict)));
    return rows;
}

// The number of the mark goes to the form in place of the engine's type; ChartOfGame converts it
// the same way.
ReviewEntry EntryOf(const Decision& d, bool match) {
    return {DecisionRow(d, match), DecisionHeading(d, match), d.player == Human,
            static_cast<int>(d.mark)};
}

}  // namespace

// Gives one standing for each decision, in the same order: the board and cube as they were just
// before it. The game's events are played through on a copy of the start while `next` walks the
// decisions beside them.
std::vector<ReviewStanding> StandingsOfGame(const engine::GameTrack& game,
                                            const engine::GameAnalysis& analysis) {
    using engine::TrackKind;
    const std::vector<Decision>& ds = analysis.decisions;
    std::vector<ReviewStanding> out;
    ReviewStanding now{game.start, game.cubeValue, game.cubeOwner};
    std::size_t next = 0;
    // The next decision, when it is of this kind and side, stands where the
    // game stands now.
    const auto meet = [&](DecisionKind kind, int player, auto&& also) {
        // When the next decision does not fit the event, nothing is used up and it waits for a
        // later one. So a turn with no cube decision goes straight on to its move.
        if (next < ds.size() && ds[next].kind == kind && ds[next].player == player &&
            also(ds[next])) {
            // The standing is stored before the event changes the board or the cube, so it shows
            // what the player had in front of them.
            out.push_back(now);
            ++next;
        }
    };
    const auto any = [](const Decision&) { return true; };
    for (const engine::TrackEvent& e : game.events) {
        if (next >= ds.size()) break;
        switch (e.kind) {
            case TrackKind::Double:
                // Only a decision to double belongs to this event; a decision not to double is met
                // at the move that follows.
                meet(DecisionKind::Cube, e.player, [](const Decision& d) { return d.doubled; });
                break;
            case TrackKind::Take:
            case TrackKind::Drop:
                meet(DecisionKind::Take, e.player, any);
                if (e.kind == TrackKind::Take) {
                    // The cube turns only on a take, after the decision has been met. With the
                    // cube at 1, the double and its answer both stand at 1; from then on it is at
                    // 2 and belongs to the player who took.
                    now.cubeValue *= 2;
                    now.cubeOwner = e.player;
                }
                break;
            case TrackKind::Move:
            case TrackKind::CannotMove:
                // Not doubling leaves no event in the track, so it is met here, before the move of
                // the same turn. The order matters: the cube decision stands first in the list and
                // would block the move's.
                meet(DecisionKind::Cube, e.player, [](const Decision& d) { return !d.doubled; });
                meet(DecisionKind::Move, e.player, any);
                // The board changes only after both decisions are met. Steps that cannot be played
                // end the walk, since later boards could not be relied on; the decisions left over
                // are given the last standing below.
                if (e.kind == TrackKind::Move && !PlaySteps(now.board, e.player, e.steps))
                    next = ds.size();
                break;
            // Neither of these events meets a decision or changes the board or the cube.
            case TrackKind::ClosedOut:
            case TrackKind::Concede:
                break;
        }
    }
    // Decisions the walk did not meet (a game that stopped playing on the
    // board) stand where it stopped.
    while (out.size() < ds.size()) out.push_back(now);
    return out;
}

// Empty means that the Expert level is not loaded. Otherwise the whole game is analysed before
// this returns.
std::optional<engine::GameAnalysis> AnalysisForReview(Context& ctx, const engine::GameTrack& game) {
    if (!ctx.expert) return std::nullopt;
    return engine::AnalyseGame(*ctx.expert, game);
}

std::string SideSummaryText(const engine::SideSummary& s, int side, bool match) {
    std::string t = side == Human ? "You" : "The computer";
    t += ": error rate " + Format("%.1f", s.ErrorRate());
    t += " (moves " + Format("%.1f", s.CheckerErrorRate()) + " over " +
         std::to_string(s.checkerDecisions) + ", cube " + Format("%.1f", s.CubeErrorRate()) +
         " over " + std::to_string(s.cubeDecisions) + ")";
    // The counts are indexed by severity, from 1 for doubtful to 3 for very bad.
    t += "; " + std::to_string(s.marks[1]) + " doubtful, " + std::to_string(s.marks[2]) + " bad, " +
         std::to_string(s.marks[3]) + " very bad";
    if (s.nonStandard > 0)
        t += "; " + std::to_string(s.nonStandard) + " outside standard backgammon";
    t += "; luck " + SwingText(s.luck, match);
    if (s.points != 0)
        t += "; " + std::string(s.points > 0 ? "won " : "lost ") +
             Format("%.0f", std::abs(s.points)) + " (adjusted for luck " +
             SwingText(s.luckAdjusted, match) + ")";
    return t + ".";
}

// The single line for the list of decisions. It ends with the human's chances whichever side
// decided, so they can be followed down the list.
std::string DecisionRow(const Decision& d, bool match) {
    std::string t = std::to_string(d.moveNumber) + ". " + Capital(Who(d.player));
    switch (d.kind) {
        case DecisionKind::Move:
            t += ", " + RollText(d.die1, d.die2) + ": " + MoveText(d.played);
            // The order of the tests matters: a move outside standard backgammon is not compared
            // with a best one, and a turn with at most one legal move had no choice. "Forced" is
            // written only if something was played.
            if (d.nonStandard)
                t += " (outside standard backgammon)";
            else if (d.legalMoves <= 1)
                t += d.played.empty() ? "" : " (forced)";
            else if (d.best != d.played)
                t += ", best " + MoveText(d.best);
            break;
        case DecisionKind::Cube:
            t += ", cube: " + std::string(d.doubled ? "double" : "no double") + " (best " +
                 Lowered(engine::CubeVerdictText(d.verdict)) + ")";
            break;
        case DecisionKind::Take:
            t += ": " + std::string(d.took ? "take" : "pass") + " (best " +
                 (TakeIsRight(d) ? "take" : "pass") + ")";
            break;
    }
    // A decision that was not counted shows no loss, so that it does not read as a perfect one.
    if (d.counted) t += ", " + LostText(d, match);
    const engine::Chances c = HumanChances(d);
    t += "; your chances " + Percent(c[engine::OutWin]) +
         (match ? ", of the match " + Percent(HumanEquity(d, true))
                : ", equity " + Signed(HumanEquity(d, false)));
    return t;
}

std::string DecisionHeading(const Decision& d, bool match) {
    std::string t = "Move " + std::to_string(d.moveNumber) + ": ";
    // Says whose side the values are seen from and in what unit, since the values themselves are
    // bare numbers.
    const std::string per = match ? " (" + Whose(d.player) + " chances of winning the match)"
                                  : " (" + Whose(d.player) + " equities per unit of the cube at " +
                                        std::to_string(d.cubeValue) + ")";
    const auto value = [match](double v) { return ValueText(v, match); };
    // In a match every value is a chance of the match, and says so.
    const std::string worth = match ? "chance of the match " : "equity ";
    // In a match `worth` already names the unit beside each value of a move, so the closing note
    // is dropped there; the cube texts still carry `per`.
    const std::string movePer = match ? "" : per;
    switch (d.kind) {
        case DecisionKind::Move:
            t += Whose(d.player) + " roll " + RollText(d.die1, d.die2) + ".\n";
            // The cases run from no move at all to a real choice, and the first that fits wins.
            // The arrow colours named in these texts must be kept in step with those BoardOf gives
            // the arrows.
            if (d.played.empty()) {
                t += "No move could be played.\n";
            } else if (d.nonStandard) {
                t += "Played " + MoveText(d.played) +
                     ", a move outside standard backgammon, not judged.\n";
            } else if (d.legalMoves <= 1) {
                t += "Played " + MoveText(d.played) + ", the only move.\n";
            } else if (d.best == d.played) {
                t += "Played " + MoveText(d.played) +
                     " (green arrows), the analysis's best move, " + worth + value(d.playedEquity) +
                     movePer + ".\n";
            } else {
                t += "Played " + MoveText(d.played) + " (blue arrows), " + worth +
                     value(d.playedEquity) + ".\nBest " + MoveText(d.best) + " (green arrows), " +
                     worth + value(d.bestEquity) + movePer + ".\n";
            }
            if (d.hasLuck) t += "Luck of the roll " + SwingText(d.luck, match) + ".\n";
            if (!d.played.empty())
                t += "Listed below: the Expert's best moves for the roll, with " + Whose(d.player) +
                     " equity and chances after each.\n";
            break;
        case DecisionKind::Cube:
            t += Whose(d.player) + " cube decision before the roll.\n";
            t += Capital(Who(d.player)) + (d.doubled ? " doubled" : " did not double") +
                 "; the right action: " + engine::CubeVerdictText(d.verdict) + ".\n";
            t += "No double " + value(d.noDouble) + ", double and take " + value(d.doubleTake) +
                 ", double and pass " + value(d.doublePass) + per + ".\n";
            break;
        case DecisionKind::Take:
            t += Whose(d.player) + " answer to the double.\n";
            t += Capital(Who(d.player)) + (d.took ? " took" : " passed") +
                 "; the right answer: " + (TakeIsRight(d) ? "take" : "pass") + ".\n";
            // The doubler's equities turned round (in a match, its chances).
            t += "Take " + value(match ? 1 - d.doubleTake : -d.doubleTake) + ", pass " +
                 value(match ? 1 - d.doublePass : -d.doublePass) + per + ".\n";
            break;
    }
    if (d.counted) t += Capital(LostText(d, match)) + ".\n";
    const engine::Chances c = HumanChances(d);
    t += "Before it, your chances: " + ChancesText(c) +
         (match ? "; your chance of the match " + Percent(HumanEquity(d, true))
                : "; your equity " + Signed(HumanEquity(d, false))) +
         ".";
    return t;
}

// Adds one entry for each decision, in order, so that a place in the chart is also a place in the
// list and in the standings.
ChartContent ChartOfGame(const engine::GameAnalysis& analysis) {
    ChartContent chart;
    // In a match the green line is the chance of the match from -1 (lost)
    // to +1 (won).
    const bool match = analysis.matchChances;
    // A match chance c is drawn as 2c - 1, so that it shares the green line's scale with an
    // equity: 0.75 gives +0.50, and an even match lies at 0.
    for (const Decision& d : analysis.decisions)
        chart.entries.push_back({HumanChances(d)[engine::OutWin],
                                 match ? 2 * HumanEquity(d, true) - 1 : HumanEquity(d, false),
                                 static_cast<int>(d.mark), d.player == Human, d.moveNumber});
    return chart;
}

// Puts the chart into words for those who cannot see it. It needs at least one entry, since the
// first and the last are both quoted; a single entry serves as both.
std::string ChartText(const ChartContent& chart) {
    if (chart.entries.empty()) return "No decisions.";
    const auto& e = chart.entries;
    // When chances are equal, minmax_element gives the first of the lowest and the last of the
    // highest.
    const auto [low, high] = std::minmax_element(
        e.begin(), e.end(),
        [](const ChartEntry& a, const ChartEntry& b) { return a.chance < b.chance; });
    int marked = 0;
    // Only the human's marks are counted, though the chart dots both sides'. The test relies on
    // unmarked decisions having the number 0.
    for (const ChartEntry& x : e) marked += x.human && x.mark > 0 ? 1 : 0;
    return "Your chances of winning went from " + Percent(e.front().chance) + " at move " +
           std::to_string(e.front().moveNumber) + " to " + Percent(e.back().chance) + " at move " +
           std::to_string(e.back().moveNumber) + "; lowest " + Percent(low->chance) + " at move " +
           std::to_string(low->moveNumber) + ", highest " + Percent(high->chance) + " at move " +
           std::to_string(high->moveNumber) + ". " + std::to_string(marked) +
           (marked == 1 ? " of your decisions is" : " of your decisions are") +
           " marked. The list of decisions gives every value.";
}

// Puts the board into words, going from point 24 down to 1. Both sides are told in the human's
// numbering, so the computer's points are named as "your points".
std::string PositionText(const Position& board) {
    std::string t;
    for (int side : {Human, Computer}) {
        std::string points;
        for (int p = 24; p >= 1; --p) {
            const PointSlot& s = board.Pt(p);
            if (s.Owner != side || s.Count < 1) continue;
            if (!points.empty()) points += ", ";
            points += std::to_string(p) + " (" + std::to_string(s.Count) + ")";
        }
        t += side == Human ? "Your pieces: " : " The computer's pieces, on your points: ";
        t += points.empty() ? "none on the points" : points;
        t += "; on the bar " + std::to_string(board.Bar[side].Count) + "; borne off " +
             std::to_string(board.Off[side].Count) + ".";
    }
    return t;
}

namespace {

// A kept analysis does not say what its equities are; the game does, as it
// did to the analysis.
engine::GameAnalysis WithItsUnits(engine::GameAnalysis a, const engine::GameTrack& game) {
    // The texts and the chart choose their units by matchChances, so it has to be set before any
    // of them is built; otherwise chances of the match would be shown as equities.
    if (engine::JudgedInMatchChances(game)) {
        a.matchChances = true;
        a.score = game.score;
    }
    return a;
}

}  // namespace

// The initialisers build on one another: analysis_ reads game_, standings_ reads both, and chart_
// and rows_ read analysis_, so the members must be declared in that order. The form's handlers and
// the worker's callback hold `this`, so the review must stay where it is while they can be called.
GameReview::GameReview(Context& ctx, engine::GameTrack game, engine::GameAnalysis analysis,
                       int computerClockwise)
    : ctx_(ctx),
      sides_(SidesOf(ctx.g)),
      game_(std::move(game)),
      analysis_(WithItsUnits(std::move(analysis), game_)),
      standings_(StandingsOfGame(game_, analysis_)),
      chart_(ChartOfGame(analysis_)),
      rows_(analysis_.decisions.size()),
      worker_(ctx.platform, [this](int entry, std::vector<std::string> rows) {
          // The rows are kept even if the user has moved on to another decision meanwhile, but
          // they are shown only when theirs is still selected. They are copied here because the
          // next line may move them away.
          rows_[static_cast<std::size_t>(entry)] = rows;
          if (form_.Selected() == entry) form_.SetMoveRows(std::move(rows));
      }) {
    // Any other value, such as the default of -1 in ShowAnalysed, keeps the direction of the
    // current game.
    if (computerClockwise == 0 || computerClockwise == 1)
        sides_.ComputerClockwise = computerClockwise;
    std::vector<ReviewEntry> entries;
    int first = -1;
    for (const Decision& d : analysis_.decisions) {
        // Finds the human's first marked decision, where the review opens. The size of `entries`
        // is the index this decision is about to get; with none marked, the review opens at entry
        // 0.
        if (first < 0 && d.player == Human && d.mark != engine::Mark::None)
            first = static_cast<int>(entries.size());
        entries.push_back(EntryOf(d, analysis_.matchChances));
    }
    // The handlers are set before Form_Load, so they are in place should loading already show an
    // entry.
    form_.OnShow = [this](int entry) { ShowEntry(entry); };
    form_.ChartEntryAt = [this](double x, double) { return ChartEntryAt(chart_, x); };
    const std::string dots =
        " Dots: marked decisions, yellow doubtful, orange bad, red very bad; yours outlined in "
        "black.";
    std::string legend =
        analysis_.matchChances
            ? "Blue: your chances of winning the game, % (left). Green: your chance of the "
              "match, from -1 (lost) to +1 (won) (right)." +
                  dots
            : "Blue: your chances of winning, % (left). Green: your equity per unit of the cube "
              "(right)." +
                  dots;
    // A match game can have been judged without match chances; the legend says so, because the
    // green line then shows equities.
    if (!analysis_.matchChances && game_.match)
        legend += " A match game, judged in money equities.";
    if (!analysis_.problem.empty()) legend += " The analysis stopped: " + analysis_.problem + ".";
    form_.Form_Load(SideSummaryText(analysis_.sides[Human], Human, analysis_.matchChances),
                    SideSummaryText(analysis_.sides[Computer], Computer, analysis_.matchChances),
                    legend, ChartText(chart_), std::move(entries), first < 0 ? 0 : first);
}

BoardPictureContent GameReview::BoardOf(int entry) const {
    BoardPictureContent c;
    // An entry out of range gives the default picture instead of reading past the lists.
    if (entry < 0 || entry >= static_cast<int>(standings_.size())) return c;
    const Decision& d = analysis_.decisions[static_cast<std::size_t>(entry)];
    const ReviewStanding& s = standings_[static_cast<std::size_t>(entry)];
    c.board = s.board;
    c.sides = sides_;
    c.cubeShown = game_.doubling;
    c.cubeValue = s.cubeValue;
    c.cubeOwner = s.cubeOwner;
    // Only a move has dice to show: the cube is decided before the roll, and so is the answer to a
    // double.
    if (d.kind == DecisionKind::Move) {
        c.die1 = d.die1;
        c.die2 = d.die2;
        c.diceSide = d.player;
        // Two arrows' worth of moves are drawn only when there is a judged best move other than
        // the played one. Otherwise the played move stands alone and takes the best move's colour.
        const bool differs = !d.best.empty() && d.best != d.played && !d.nonStandard;
        if (!d.played.empty())
            c.arrows.push_back({d.player, d.played, differs ? PlayedArrowColour : BestArrowColour});
        if (differs) c.arrows.push_back({d.player, d.best, BestArrowColour});
    }
    return c;
}

// Returns the work instead of doing it, so that it can run here or on the worker. `entry` must be
// the index of a decision, as it is not checked.
RowsWorker::Job GameReview::MoveRowsJob(int entry) const {
    const Decision& d = analysis_.decisions[static_cast<std::size_t>(entry)];
    if (d.kind != DecisionKind::Move) {
        // Cube rows come straight from the analysis and cost little, so they are made now and the
        // job only hands them over.
        const std::vector<std::string> rows = CubeRows(d);
        return [rows] { return rows; };
    }
    if (d.legalMoves == 0 && d.played.empty())
        return [] { return std::vector<std::string>{"No move can be played with this roll."}; };
    if (!ctx_.expert) return [] { return std::vector<std::string>{}; };
    const Position before = standings_[static_cast<std::size_t>(entry)].board;
    // A double is played as four steps unless this game was played with doubles defeated.
    const bool four = !game_.doublesDefeated;
    // Everything the job needs is captured by value, with nothing of the review itself, so it does
    // not depend on which entry is selected when it runs.
    return [net = ctx_.expert, before, four, player = d.player, die1 = d.die1, die2 = d.die2,
            played = d.played] {
        return HintRows(
            engine::HintMoves(*net, engine::NetBoardOf(before, player), die1, die2, four, four, 5),
            before, player, &played);
    };
}

// Works the rows out on the caller's side at the first request and keeps them. For a move with a
// choice this waits for the whole search, which is why ShowEntry hands such entries to the worker.
std::vector<std::string> GameReview::MoveRowsOf(int entry) {
    if (entry < 0 || entry >= static_cast<int>(rows_.size())) return {};
    auto& kept = rows_[static_cast<std::size_t>(entry)];
    if (!kept) kept = MoveRowsJob(entry)();
    return *kept;
}

void GameReview::ShowEntry(int entry) {
    chart_.selected = entry;
    // The picture boxes may have no canvas; the drawing is then left out, while the accessible
    // text is still set.
    if (Canvas* c = form_.picChart.canvas) DrawReviewChart(*c, chart_);
    const BoardPictureContent board = BoardOf(entry);
    if (Canvas* c = form_.picBoard.canvas) DrawBoardPicture(*c, ctx_.look, board);
    form_.picBoard.SetAccessible({"Board before the decision", PositionText(board.board)});
    const auto& kept = rows_[static_cast<std::size_t>(entry)];
    if (kept) {
        form_.SetMoveRows(*kept);
        return;
    }
    const Decision& d = analysis_.decisions[static_cast<std::size_t>(entry)];
    // These rows need no search, so they are fetched directly and never show the working row.
    if (d.kind != DecisionKind::Move || (d.legalMoves == 0 && d.played.empty())) {
        form_.SetMoveRows(MoveRowsOf(entry));
        return;
    }
    // The hint looks two rolls ahead: its rows come when they are ready.
    form_.SetMoveRows({WorkingRow});
    // The entry number goes along with the job and comes back with its rows, which tells the
    // callback whose they are.
    worker_.Ask(entry, MoveRowsJob(entry));
}

std::optional<engine::GameAnalysis> AnalysisForReview(Context& ctx, const GameRecord& game) {
    // A kept analysis is used before the Expert level is asked for, so a game already analysed can
    // be reviewed without it. The rows of best moves then stay empty, as they still need the
    // network.
    if (std::optional<engine::GameAnalysis> kept = KeptAnalysis(ctx, GameKey(game))) return kept;
    return AnalysisForReview(ctx, TrackOfRecord(game));
}

namespace {

void SayNoExpert(Context& ctx) {
    ctx.platform.MessageBox(
        "The review comes from the Expert level, which is not available: " + ctx.expertError + ".",
        AppTitle("Review"), MsgIcon::Information, MsgButtons::OK);
}

void ShowAnalysed(Context& ctx, const engine::GameTrack& game,
                  std::optional<engine::GameAnalysis> analysis, int computerClockwise = -1) {
    if (!analysis) {
        SayNoExpert(ctx);
        return;
    }
    // The review lives in this call while its modal window is open, and the window's handlers
    // refer to it.
    GameReview review(ctx, game, std::move(*analysis), computerClockwise);
    ctx.platform.ShowModal(review.Form());
}

}  // namespace

void ShowReview(Context& ctx, const engine::GameTrack& game) {
    ShowAnalysed(ctx, game, AnalysisForReview(ctx, game));
}

void ShowReview(Context& ctx, const GameRecord& game) {
    // The record says which way the human's pieces went round.
    ShowAnalysed(ctx, TrackOfRecord(game), AnalysisForReview(ctx, game), game.clockwise ? 0 : 1);
}

void ReviewLastGame(Context& ctx) {
    const HistoryList list = ListHistory(ctx.dataFolder, ctx.g.UserName);
    // Searches from the end of the list, so the last listed game with a result is taken and
    // unfinished games after it are passed over.
    const auto finished = std::find_if(list.games.rbegin(), list.games.rend(),
                                       [](const HistoryEntry& e) { return e.result.has_value(); });
    if (finished == list.games.rend()) {
        ctx.platform.MessageBox("There is no finished game of yours to review yet.",
                                AppTitle("Review"), MsgIcon::Information, MsgButtons::OK);
        return;
    }
    const HistoryEntry& last = *finished;
    // The list holds only entries; the game itself is read now and may no longer be found as
    // listed.
    const std::optional<GameRecord> game = ReadListedGame(list, last);
    if (!game) {
        ctx.platform.MessageBox(ChangedGameText(last), AppTitle("Review"), MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    ShowReview(ctx, *game);
}

std::vector<std::string> PositionMoveRows(const engine::NeuralNet& net, const ReviewPosition& p) {
    const engine::NetBoard board = engine::NetBoardOf(p.board, p.player);
    // Dice outside 1 to 6 mean that the roll is still open, and the rows then cover every roll
    // instead.
    if (p.die1 >= 1 && p.die1 <= 6 && p.die2 >= 1 && p.die2 <= 6)
        return HintRows(engine::HintMoves(net, board, p.die1, p.die2, p.fourSteps, p.fourSteps, 5),
                        p.board, p.player, nullptr);
    std::vector<std::string> rows;
    std::vector<engine::NetMove> moves, scratch;
    // Taking the low die only up to the high one gives each roll once: 6 + 5 + 4 + 3 + 2 + 1 = 21
    // rows, from 6-6 down to 1-1.
    for (int high = 6; high >= 1; --high)
        for (int low = high; low >= 1; --low) {
            std::string row = std::to_string(high) + "-" + std::to_string(low) + ": ";
            engine::LegalMoves(board, high, low, p.fourSteps, moves);
            // A roll that cannot be played may come back as an empty list or as a first move
            // without steps.
            if (moves.empty() || moves.front().count == 0) {
                rows.push_back(row + "no move");
                continue;
            }
            // The best few by their 0-ply equity, looked at again over the
            // opponent's rolls.
            std::vector<std::pair<double, std::size_t>> ranked;
            for (std::size_t i = 0; i < moves.size(); ++i)
                ranked.emplace_back(engine::EquityAfter(net, moves[i].after), i);
            // Each equity is paired with its index, so `moves` itself stays in order. The stable
            // sort keeps moves of equal equity in the order they were generated.
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const auto& x, const auto& y) { return x.first > y.first; });
            std::size_t best = ranked.front().second;
            double bestEquity = -1e9;
            // The deeper look is costly, so it goes only to the leading moves, limited in number
            // and in distance from the first. As the list is sorted, the first move outside the
            // window ends the search.
            for (std::size_t r = 0; r < ranked.size() && r < engine::kZeroPlyFilter.most; ++r) {
                if (ranked[r].first < ranked.front().first - engine::kZeroPlyFilter.window) break;
                const double e =
                    engine::OnePlyEquity(net, moves[ranked[r].second].after, p.fourSteps, scratch);
                // Only a strictly better equity replaces the best so far, so a tie stays with the
                // move that ranked higher at 0-ply.
                if (e > bestEquity) {
                    bestEquity = e;
                    best = ranked[r].second;
                }
            }
            const engine::NetMove& m = moves[best];
            char text[64];
            // Pads the move to 22 characters to keep the columns straight; a longer move pushes
            // its own row to the right.
            std::snprintf(text, sizeof text, "%-22s",
                          MoveText(StepsOf(p.board, p.player, m)).c_str());
            rows.push_back(row + text + " " + Signed(bestEquity) + " 1-ply, " +
                           ChancesText(engine::OnePlyChances(net, m.after, p.fourSteps, scratch)));
        }
    return rows;
}

void ShowPositionReview(Context& ctx, const ReviewPosition& p) {
    if (!ctx.expert) {
        SayNoExpert(ctx);
        return;
    }
    frmReview form;
    BoardPictureContent board;
    board.board = p.board;
    board.sides = SidesOf(ctx.g);
    board.cubeShown = p.doubling;
    board.cubeValue = p.cubeValue;
    board.cubeOwner = p.cubeOwner;
    // The same test as in PositionMoveRows: the heading speaks of one roll or of all 21 and must
    // agree with the rows worked out there.
    const bool dice = p.die1 >= 1 && p.die1 <= 6 && p.die2 >= 1 && p.die2 <= 6;
    if (dice) {
        board.die1 = p.die1;
        board.die2 = p.die2;
        board.diceSide = p.player;
    }
    // Worked out while the window shows.
    std::optional<std::vector<std::string>> rows;
    // The worker is declared after `rows` and `form`, which its callback uses, and is therefore
    // destroyed before them when this function ends.
    RowsWorker worker(ctx.platform, [&](int, std::vector<std::string> done) {
        rows = done;
        form.SetMoveRows(std::move(done));
    });
    // The position is copied into the job. There is just one entry here, so its number is 0 and
    // the callback ignores it.
    worker.Ask(0, [net = ctx.expert, p] { return PositionMoveRows(*net, p); });
    ReviewEntry entry;
    entry.human = p.player == Human;
    entry.heading = dice ? Capital(Whose(p.player)) + " roll " + RollText(p.die1, p.die2) +
                               ": the Expert's best moves, with the equity each leaves (cubeless, "
                               "per unit of the cube) and the chances after it."
                         : Capital(Who(p.player)) +
                               " to roll: the Expert's best move for each of the 21 rolls.";
    if (!p.more.empty()) entry.heading += "\n" + p.more;
    entry.row = entry.heading;
    form.OnShow = [&](int) {
        if (Canvas* c = form.picBoard.canvas) DrawBoardPicture(*c, ctx.look, board);
        form.picBoard.SetAccessible({"Board", PositionText(board.board)});
        // Covers both orders of events: if the rows are ready they are shown, and if not the
        // working row stands until the callback replaces it.
        form.SetMoveRows(rows ? *rows : std::vector<std::string>{WorkingRow});
    };
    form.Form_LoadPosition(p.about.empty() ? "A position, " + Who(p.player) + " to move." : p.about,
                           entry);
    ctx.platform.ShowModal(form);
}

}  // namespace lodrin
