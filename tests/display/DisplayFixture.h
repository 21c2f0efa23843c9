// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board display drawing onto the fake canvases of a fresh window rig,
// with the built-in colours.

#include <gtest/gtest.h>

#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/BoardLook.h"
#include "display/Colours.h"
#include "support/WindowRig.h"

namespace lodrin::test {

class DisplayTest : public ::testing::Test {
protected:
    WindowRig rig;
    BoardLook look;
    BoardDisplay display{rig.env, look};
    GameState& g = rig.g;
    frmMain& m = rig.main;

    DisplayTest() { SetDefaultColours(g, look); }

    FakeCanvas& C(Control& area) { return rig.CanvasOf(area); }
    void ForgetDrawing() {
        for (auto& c : rig.canvases) c->calls.clear();
    }
    // Every canvas that was drawn on, by name.
    std::vector<std::string> DrawnAreas() const {
        std::vector<std::string> out;
        for (const auto& c : rig.canvases)
            if (!c->calls.empty()) out.push_back(c->name);
        return out;
    }
    void Put(int point, int owner, int count) {
        g.Board.Pt(point).Owner = owner;
        g.Board.Pt(point).Count = static_cast<std::int16_t>(count);
    }
};

}  // namespace lodrin::test
