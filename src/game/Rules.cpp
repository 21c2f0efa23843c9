#include "game/Rules.h"

#include <cstdlib>

#include "display/Display.h"
#include "game/Context.h"
#include "game/GameSetup.h"
#include "platform/Platform.h"
#include "ui/Sounds.h"

namespace lodrin {

bool TargetOpen(const Position& board, int player, int point) {
    if (!Position::InRange(point)) return false;
    const PointSlot& pt = board.Pt(point);
    return pt.Count < 2 || (player == Human && pt.Owner != Computer) ||
           (player == Computer && pt.Owner != Human);
}

bool IsLegalStep(const Position& board, const Position& position, int player, int from, int to,
                 const DiceToPlay& dice) {
    if (!Position::InRange(from) || !Position::InRange(to)) return false;

    // Bar first: nothing but an entry while a piece is on the bar. The bar
    // entry tests no dice for the computer; its callers choose to = die.
    if (position.Bar[player].Count > 0) {
        if (from != 0 || !TargetOpen(board, player, to)) return false;
        return player != Human || DiceAvailable(25 - to, dice);
    }

    // The farthest-back point holding the player's pieces.
    int back;
    if (player == Computer) {
        back = 1;
        while (back < 24 && !(position.Pt(back).Owner == player && position.Pt(back).Count > 0))
            ++back;
    } else {
        back = 24;
        while (back > 1 && !(position.Pt(back).Owner == player && position.Pt(back).Count > 0))
            --back;
    }
    const bool allHome = player == Computer ? back > 18 : back < 7;
    const int distance = std::abs(to - from);
    const bool forward = player == Human ? from > to : to > from;

    if (!allHome)
        return DiceAvailable(distance, dice) && to >= 1 && to <= 24 &&
               TargetOpen(board, player, to) && forward;

    // All home: bearing off with the exact die from any point, with a higher
    // die only from the farthest-back point.
    return TargetOpen(board, player, to) && DiceAvailable(distance, dice) && forward &&
           ((to >= 0 && to <= 25) || from == back);
}

void HitBlotOn(Position& position, int victim, int point) {
    position.Pt(point).Count = 0;  // the caller overwrites the Owner
    ++position.Bar[victim].Count;
}

void HitBlot(Context& ctx, int player, int victim, int point, Position& position) {
    HitBlotOn(position, victim, point);
    if (player == Human) {
        AppendStep(ctx.g, point, 0);  // so that Undo can restore the piece
        ctx.display.RedrawParts(Computer, 0, point, point, false);
        PlaySoundFile(ctx, "BarSnd.wav");
    }
}

namespace {

// What one applied step touched, for the redraw and the sound.
struct StepResult {
    int bar = 0;
    int bin = 0;
    bool hit = false;
    bool fromPoint = true;
};

template <typename Hit>
StepResult Apply(Position& position, int p, int from, int to, Hit&& hit) {
    StepResult r;
    const int opponent = p == Computer ? Human : Computer;
    if (to < 1 || to > 24) {
        // Bearing off leaves the source's Owner as it is.
        --position.Pt(from).Count;
        ++position.Off[p].Count;
        r.bin = p;
        return r;
    }
    PointSlot& target = position.Pt(to);
    if (from == 0) {
        r.fromPoint = false;
        --position.Bar[p].Count;
        r.bar = p;
    } else {
        PointSlot& source = position.Pt(from);
        if (--source.Count == 0) source.Owner = 0;
    }
    if (target.Owner != p && target.Count == 1) {
        hit(opponent, to);
        r.hit = true;
        if (r.fromPoint) r.bar = opponent;
    }
    ++target.Count;
    target.Owner = p;
    return r;
}

}  // namespace

void ApplyStepOn(Position& position, int player, int from, int to) {
    Apply(position, player, from, to,
          [&](int victim, int point) { HitBlotOn(position, victim, point); });
}

int ApplyStep(Context& ctx, int from, int to, Position& position) {
    const int p = ctx.g.Turn;
    if (p != Human) {
        ApplyStepOn(position, p, from, to);
        return 0;
    }

    auto refuse = [&](const char* text) {
        ctx.platform.MessageBox(text, "Lodrin", MsgIcon::Warning, MsgButtons::OK);
        return 0;
    };
    if (!(from == 0 && position.Bar[Human].Count > 0)) {
        if (!Position::InRange(from) || position.Pt(from).Count == 0)
            return refuse("No piece there to move!");
        if (position.Pt(from).Owner != Human) return refuse("Not your piece to move!");
    }
    if (!Position::InRange(to)) return refuse("Cannot move there!");
    if (position.Pt(to).Owner != Human && position.Pt(to).Owner != 0 && position.Pt(to).Count >= 2)
        return refuse("Cannot move there!");

    const StepResult r = Apply(position, p, from, to, [&](int victim, int point) {
        HitBlot(ctx, p, victim, point, position);
    });

    ctx.display.RedrawParts(r.bar, r.bin, to, from, false);
    if (!ctx.g.SuggestShowing && !(r.hit && r.fromPoint)) {
        if (r.bin != 0)
            PlayLandingSound(ctx, to, position.Off[Human]);
        else
            PlayLandingSound(ctx, to, position.Pt(to));
    }
    return 1;
}

}  // namespace lodrin
