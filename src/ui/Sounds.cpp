#include "ui/Sounds.h"

#include <string>

#include "game/Context.h"
#include "platform/Platform.h"

namespace lodrin {

void PlaySoundFile(Context& ctx, std::string_view name) {
    ctx.platform.PlaySound(ctx.File(std::string(name)).string());
}

void PlayLandingSound(Context& ctx, int target, const PointSlot& slot) {
    const int limit = (target >= 1 && target <= 24) ? 6 : 1;
    PlaySoundFile(ctx, slot.Count > limit ? "OffSnd.wav" : "MoveSnd.wav");
}

}  // namespace lodrin
