// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/CommandTable.h"

#include <cstdint>

#include "ai/GnubgId.h"
#include "display/PieceStyle.h"
#include "display/PointNumbers.h"
#include "flow/Commands.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/Hint.h"
#include "flow/History.h"
#include "flow/HumanInput.h"
#include "flow/Match.h"
#include "flow/MovesWindow.h"
#include "flow/PastePosition.h"
#include "flow/Review.h"
#include "flow/SmallWindows.h"
#include "flow/Startup.h"
#include "flow/Suggest.h"
#include "flow/TurnCycle.h"
#include "flow/Tutor.h"
#include "flow/TypedInput.h"
#include "flow/UserData.h"
#include "game/GameState.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"

namespace lodrin {

namespace {

// How a command is offered.
enum class Offer : std::uint8_t {
    Always,   // at any moment, also between games
    ByPhase,  // in the phases listed, when the condition holds
    // While its menu item is enabled, which its own window decides: the pip
    // counts while their window is closed, the development items once the
    // password was given.
    ByItsItem,
};

// The condition a phase's offer also needs.
enum class When : std::uint8_t {
    Always,
    HumanMayDouble,
    ReplayAvailable,
    // Before the roll only while the human may double; after it always.
    MayDoubleBeforeTheRoll,
};

using Phases = std::uint32_t;
constexpr Phases In(TurnPhase p) { return Phases{1} << static_cast<unsigned>(p); }
// The human has rolled and plays: the move may still be taken back.
constexpr Phases kMoving = In(TurnPhase::Moving) | In(TurnPhase::Stepping) |
                           In(TurnPhase::MoveComplete) | In(TurnPhase::LargerDieRefused);

struct CommandRow {
    CommandId id;
    Offer offer;
    Phases phases;
    When when;
    // The note of the refusal box's title ("Lodrin [Suspend Game]") and its
    // text, for the toolbar; nullptr where the toolbar refuses silently.
    const char* refusalTitle;
    const char* (*refusal)(const GameState& g);
    void (*run)(Context& ctx, int choice);
};

template <void (*F)(Context&)>
void Run(Context& ctx, int) {
    F(ctx);
}

const char* DoubleRefusal(const GameState& g) {
    // Asked first: in a match doubling is always on.
    if (g.Match.crawford) return "No double may be offered in the Crawford game of a match.";
    if (!g.DoublingEnabled) return "You chose not to permit doubling during this game.";
    if (g.CubeOwner == Computer) return "You may not propose a double; I own the doubling cube.";
    return "You may propose a double only at the beginning of a turn, before the dice have been "
           "rolled.";
}

// Nothing is offered while the dice roll, while the computer plays, during
// an excursion or between games: each of them pauses, and a command taken in
// a pause would act on a turn that is not there (a concession during a
// replay would score the replayed board, one while the result shows would
// score the game twice). Under "You have no legal move." Concede alone is
// offered, as after any roll.
constexpr CommandRow kCommands[] = {
    {CommandId::cmdRollDice, Offer::ByPhase, In(TurnPhase::ToRoll), When::Always, nullptr, nullptr,
     Run<RollDiceCommand>},
    {CommandId::cmdAbort, Offer::ByPhase,
     In(TurnPhase::Stepping) | In(TurnPhase::MoveComplete) | In(TurnPhase::LargerDieRefused),
     When::Always, nullptr, nullptr, Run<UndoMove>},
    {CommandId::cmdCommit, Offer::ByPhase, In(TurnPhase::MoveComplete), When::Always, nullptr,
     nullptr, Run<Commit>},
    {CommandId::mnuSuspend, Offer::ByPhase, In(TurnPhase::ToRoll), When::Always, "Suspend Game",
     [](const GameState&) {
         return "Games can be suspended only at the beginning of a turn, before the dice have "
                "been rolled.";
     },
     [](Context& ctx, int) { SaveSuspendedGame(ctx, [&ctx] { CloseEvaluationLog(ctx); }); }},
    {CommandId::mnuDouble, Offer::ByPhase, In(TurnPhase::ToRoll), When::HumanMayDouble,
     "Double Stakes", DoubleRefusal, Run<DoubleCommand>},
    {CommandId::mnuConcede, Offer::ByPhase,
     In(TurnPhase::ToRoll) | In(TurnPhase::NoLegalMove) | kMoving, When::Always, "Concede Game",
     [](const GameState&) {
         return "You may not concede a game during your opponent's turn, or while the dice are "
                "in motion.";
     },
     Run<ConcedeCommand>},
    // Offered exactly when Concede is.
    {CommandId::mnuResign, Offer::ByPhase,
     In(TurnPhase::ToRoll) | In(TurnPhase::NoLegalMove) | kMoving, When::Always, nullptr, nullptr,
     Run<ResignCommand>},
    {CommandId::mnuColors, Offer::ByPhase, In(TurnPhase::ToRoll), When::Always, "Adjust Colors",
     [](const GameState&) {
         return "Colors can be adjusted only at the beginning of a turn, before the dice have "
                "been rolled.";
     },
     Run<ShowColors>},
    {CommandId::mnuSuggest, Offer::ByPhase, In(TurnPhase::Moving), When::Always, "Suggest Move",
     [](const GameState&) {
         return "Suggestions can be offered only after the dice have been rolled, and before any "
                "piece has been moved.";
     },
     Run<SuggestMove>},
    {CommandId::mnuReplay, Offer::ByPhase, In(TurnPhase::ToRoll), When::ReplayAvailable, nullptr,
     nullptr, Run<ReplayCommand>},
    {CommandId::mnuTypeMove, Offer::ByPhase, In(TurnPhase::Moving) | In(TurnPhase::Stepping),
     When::Always, nullptr, nullptr, Run<TypeMoveCommand>},
    // Offered with Suggest, and at the human's roll for the cube.
    {CommandId::mnuHint, Offer::ByPhase, In(TurnPhase::Moving) | In(TurnPhase::ToRoll),
     When::MayDoubleBeforeTheRoll, nullptr, nullptr, Run<HintCommand>},
    {CommandId::mnuCopyPosition, Offer::Always, 0, When::Always, nullptr, nullptr,
     [](Context& ctx, int) {
         // A match's ID carries its length, score and Crawford game; once the
         // match is won, the finished game's board goes without it.
         const MatchScore& m = ctx.g.Match;
         ctx.platform.SetClipboardText(
             engine::GnubgIdOfGame(ctx.g, ctx.turn.Now, m.Over() ? MatchScore{} : m));
     }},
    // Shows a position apart from the game, so at any moment.
    {CommandId::mnuPastePosition, Offer::Always, 0, When::Always, nullptr, nullptr,
     Run<PastePosition>},
    {CommandId::mnuMoves, Offer::Always, 0, When::Always, nullptr, nullptr, Run<ShowMoves>},
    {CommandId::mnuDisplay, Offer::Always, 0, When::Always, nullptr, nullptr, Run<DisplayScores>},
    {CommandId::mnuReset, Offer::Always, 0, When::Always, nullptr, nullptr, Run<ResetScores>},
    {CommandId::mnuMatchScores, Offer::Always, 0, When::Always, nullptr, nullptr,
     Run<DisplayMatchTotals>},
    {CommandId::mnuHistory, Offer::Always, 0, When::Always, nullptr, nullptr, Run<ShowHistory>},
    {CommandId::mnuReviewLast, Offer::Always, 0, When::Always, nullptr, nullptr,
     Run<ReviewLastGame>},
    {CommandId::mnuSpeed, Offer::Always, 0, When::Always, nullptr, nullptr, Run<ShowSpeed>},
    {CommandId::mnuThreeD, Offer::Always, 0, When::Always, nullptr, nullptr,
     [](Context& ctx, int) { ToggleThreeDPieces(ctx, ctx.look, ctx.display); }},
    {CommandId::mnuSound, Offer::Always, 0, When::Always, nullptr, nullptr, Run<ToggleSound>},
    {CommandId::mnuBoardSize, Offer::Always, 0, When::Always, nullptr, nullptr,
     [](Context& ctx, int percent) { SaveBoardSize(ctx, percent); }},
    {CommandId::mnuPointNumbers, Offer::Always, 0, When::Always, nullptr, nullptr,
     [](Context& ctx, int) { TogglePointNumbers(ctx); }},
    {CommandId::mnuDimUsedDice, Offer::Always, 0, When::Always, nullptr, nullptr,
     Run<ToggleDimUsedDice>},
    // Offered while the Expert's network is there to judge (flow/Tutor).
    {CommandId::mnuTutor, Offer::ByItsItem, 0, When::Always, nullptr, nullptr, Run<ToggleTutor>},
    {CommandId::mnuDelUser, Offer::Always, 0, When::Always, nullptr, nullptr, Run<DeleteUser>},
    {CommandId::mnuPip, Offer::ByItsItem, 0, When::Always, nullptr, nullptr,
     [](Context& ctx, int) {
         if (ctx.pipCount) OpenPipCounts(ctx, *ctx.pipCount);
     }},
    {CommandId::mnuAbout, Offer::Always, 0, When::Always, nullptr, nullptr,
     [](Context& ctx, int) { ShowSplash(ctx, false); }},
    {CommandId::mnuManual, Offer::Always, 0, When::Always, nullptr, nullptr, Run<OpenManual>},
    {CommandId::mnuLog, Offer::ByItsItem, 0, When::Always, nullptr, nullptr,
     Run<ToggleEvaluationLog>},
    {CommandId::mnuTest, Offer::ByItsItem, 0, When::Always, nullptr, nullptr, Run<ToggleTestMode>},
};

static_assert(std::size(kCommands) == CommandCount, "one row for every command");

constexpr bool RowsInIdOrder() {
    for (int i = 0; i < CommandCount; ++i)
        if (kCommands[i].id != CommandId(i)) return false;
    return true;
}
static_assert(RowsInIdOrder(), "the rows in the order of CommandId");

const CommandRow& RowOf(CommandId id) { return kCommands[static_cast<std::size_t>(id)]; }

bool Holds(When when, TurnPhase phase, const EnablingConditions& c) {
    switch (when) {
        case When::HumanMayDouble:
            return c.HumanMayDouble;
        case When::MayDoubleBeforeTheRoll:
            return phase != TurnPhase::ToRoll || c.HumanMayDouble;
        case When::ReplayAvailable:
            return c.ReplayAvailable;
        case When::Always:
            break;
    }
    return true;
}

bool OfferedNow(const Context& ctx, const CommandRow& row) {
    switch (row.offer) {
        case Offer::ByPhase:
            return OfferedIn(row.id, ctx.turn.Now, ConditionsOf(ctx.g));
        case Offer::ByItsItem:
            return ctx.main.CarrierOf(row.id).Enabled();
        case Offer::Always:
            break;
    }
    return true;
}

}  // namespace

EnablingConditions ConditionsOf(const GameState& g) {
    return {HumanMayDouble(g), g.ReplayAvailable};
}

bool OfferedIn(CommandId id, TurnPhase phase, const EnablingConditions& c) {
    const CommandRow& row = RowOf(id);
    if (row.offer != Offer::ByPhase) return true;
    return (row.phases & In(phase)) != 0 && Holds(row.when, phase, c);
}

bool DecidedByPhase(CommandId id) { return RowOf(id).offer == Offer::ByPhase; }

void ApplyOffers(Context& ctx) {
    const EnablingConditions c = ConditionsOf(ctx.g);
    for (const CommandRow& row : kCommands) {
        if (row.offer != Offer::ByPhase) continue;
        const bool on = OfferedIn(row.id, ctx.turn.Now, c);
        for (Control* carrier : ctx.main.Carriers(row.id)) carrier->SetEnabled(on);
    }
}

void RunCommand(Context& ctx, CommandId id, CommandSource from, int choice) {
    const CommandRow& row = RowOf(id);
    if (!OfferedNow(ctx, row)) {
        if (from == CommandSource::Toolbar && row.refusal)
            ctx.platform.MessageBox(row.refusal(ctx.g), AppTitle(row.refusalTitle),
                                    MsgIcon::Warning, MsgButtons::OK);
        return;
    }
    row.run(ctx, choice);
}

}  // namespace lodrin
