// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Sounds.h"

#include <string>

#include "platform/Platform.h"
#include "ui/Assets.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

void PlaySoundFile(Env& ctx, std::string_view name) {
    // The switch is read on each call, so a change to mnuSound takes effect from the next sound.
    if (!ctx.main.mnuSound.Checked()) return;
    ctx.platform.PlaySound(ctx.File(std::string(name)).string());
}

void PlayLandingSound(Env& ctx, int target, const PointSlot& slot) {
    // The limit itself still clicks: a sixth piece on a point gives MoveSound, a seventh OffSound.
    const int limit = (target >= 1 && target <= 24) ? 6 : 1;
    PlaySoundFile(ctx, slot.Count > limit ? asset::OffSound : asset::MoveSound);
}

}  // namespace lodrin
