// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardDescription.h"

#include <cstddef>
#include <string>
#include <vector>

#include "display/BoardFocus.h"
#include "display/BoardGeometry.h"
#include "game/GameState.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// Builds the spoken texts for the board and stores them on the main window's controls. The
// functions returning strings only read what they are given, while DescribeBoard,
// DescribeBoardFocus and DescribeDie put such strings on the controls. Nothing here follows the
// game by itself, so a text stays as it was set until these are called again. Count is the shared
// plural rule: 1 gives "1 piece", 0 gives "0 pieces".
std::string Count(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Quadrants are numbered from 1, so the empty first entry lets q index the table directly.
constexpr const char* kQuadrantNames[5] = {"", "Lower right quarter", "Lower left quarter",
                                           "Upper left quarter", "Upper right quarter"};

}  // namespace

std::string DescribePieces(int owner, int count) {
    if (count <= 0) return "no pieces";
    // One piece is said as one: "1 piece of yours", never "1 of your pieces".
    if (owner == Human)
        return count == 1 ? "1 piece of yours" : std::to_string(count) + " of your pieces";
    if (owner == Computer)
        return count == 1 ? "1 piece of mine" : std::to_string(count) + " of my pieces";
    // An owner that is neither side still gets a plain count.
    return Count(count, "piece");
}

std::string DescribeCube(int value, int owner, int side) {
    const std::string at = "at " + std::to_string(value);
    // Tested first, so that an unowned cube reads the same in both areas and the lines below can
    // rely on one side owning it.
    if (owner != Human && owner != Computer) return at + ", in the middle";
    if (owner == side) return at + (side == Human ? ", yours" : ", mine");
    return owner == Human ? "empty, the cube is yours" : "empty, the cube is mine";
}

void DescribeBoard(Env& env) {
    const GameState& g = env.g;
    frmMain& m = env.main;
    for (int q = 1; q <= 4; ++q) {
        std::vector<AccessibleText> parts(6);
        const int first = FirstPointOfQuadrant(g.ComputerClockwise, q);
        std::string range;
        for (int p = first; p < first + 6; ++p) {
            const PointSlot& s = g.Board.Pt(p);
            const int column = ColumnOfPoint(g.ComputerClockwise, p);
            // Stored by column, not by point number, because the direction of the numbering
            // depends on ComputerClockwise; the parts must run left to right. Columns count from
            // 1.
            parts[static_cast<std::size_t>(column - 1)] = {"Point " + std::to_string(p),
                                                           DescribePieces(s.Owner, s.Count)};
        }
        Control& area = m.QuadrantArea(q);
        // substr(6) drops "Point " and keeps the number, so "Point 12" gives "12"; the prefix
        // above must keep its six characters. The range runs left to right and can therefore count
        // down.
        area.SetAccessible({kQuadrantNames[q], "Points " + parts.front().name.substr(6) + " to " +
                                                   parts.back().name.substr(6)});
        area.SetAccessibleParts(parts);
    }
    m.picLowerBar.SetAccessible({"Your bar", DescribePieces(Human, g.Board.Bar[Human].Count)});
    m.picUpperBar.SetAccessible({"My bar", DescribePieces(Computer, g.Board.Bar[Computer].Count)});
    m.picLowerBin.SetAccessible(
        {"Your pieces borne off", Count(g.Board.Off[Human].Count, "piece")});
    m.picUpperBin.SetAccessible(
        {"My pieces borne off", Count(g.Board.Off[Computer].Count, "piece")});
    m.picBtmCube.SetAccessible({"Your cube", DescribeCube(g.CubeValue, g.CubeOwner, Human)});
    m.picTopCube.SetAccessible({"My cube", DescribeCube(g.CubeValue, g.CubeOwner, Computer)});
}

namespace {

std::string PlaceName(int place) {
    if (place == BarPlace) return "your bar";
    if (place == BinPlace) return "your pieces borne off";
    return "point " + std::to_string(place);
}

}  // namespace

std::string DescribeFocus(const GameState& g, const BoardFocus& f) {
    // Stays empty for a place that is neither bar, bin nor a point from 1 to 24.
    std::string text;
    if (f.place == BarPlace)
        text = "Your bar, " + DescribePieces(Human, g.Board.Bar[Human].Count);
    else if (f.place == BinPlace)
        text = "Your pieces borne off, " + Count(g.Board.Off[Human].Count, "piece");
    else if (f.place >= 1 && f.place <= 24)
        text = "Point " + std::to_string(f.place) + ", " +
               DescribePieces(g.Board.Pt(f.place).Owner, g.Board.Pt(f.place).Count);
    // Both must hold: a source without a carried piece adds nothing.
    if (f.carriedFrom != NoPlace && f.carried > 0)
        text += "; " + std::to_string(f.carried) + " picked up from " + PlaceName(f.carriedFrom);
    return text;
}

void DescribeBoardFocus(Env& env, const BoardFocus& focus) {
    env.main.picBoard.SetAccessible(
        {DescribeFocus(env.g, focus),
         "The board: the arrow keys move between the points, Space or Enter picks up and puts "
         "down, B goes to your bar and O to your pieces borne off, + and - pick up more or "
         "fewer pieces of a double, Escape puts them back"});
}

std::string DescribeDiceLeft(const DiceToPlay& dice) {
    std::vector<int> left;
    // Dice slots count from 1. Played ones are left out, and equal pips stay separate entries, so
    // a double with one die used lists three.
    for (int i = 1; i <= dice.Count; ++i)
        if (!dice.Slot(i).Used) left.push_back(dice.Slot(i).Pips);
    if (left.empty()) return "all the dice are played";
    if (left.size() == 1) return "the die left to play is " + std::to_string(left[0]);
    std::string s = "the dice left to play are ";
    for (std::size_t i = 0; i < left.size(); ++i) {
        // The last number gets " and ", the earlier ones a comma: 4, 4, 4 becomes "4, 4 and 4".
        if (i > 0) s += i + 1 == left.size() ? " and " : ", ";
        s += std::to_string(left[i]);
    }
    return s;
}

void DescribeDie(Env& env, int die, int value, int side, const DiceToPlay* left) {
    Control& strip = die == 1 ? env.main.picDice1 : env.main.picDice2;
    const char* name = die == 1 ? "First die" : "Second die";
    std::string text = "not rolled";
    // Any value outside 1 to 6 keeps "not rolled" and drops the side and the dice left as well.
    if (value >= 1 && value <= 6) {
        text = std::to_string(value);
        if (side == Human) text += ", your roll";
        if (side == Computer) text += ", my roll";
        if (left) text += "; " + DescribeDiceLeft(*left);
    }
    strip.SetAccessible({name, text});
}

}  // namespace lodrin
