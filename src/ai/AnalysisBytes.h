// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game's analysis as bytes, for keeping it between sessions, and what
// judged it. The totals and the decisions are two parts, so that a list of
// many games reads the totals alone.
//
// The totals: a byte of flags (1 finished, 2 resumed, 4 a match game), then
// for the computer and the human: the counted checker and cube decisions
// (int32 each), the equity they lost (float64 each), the four marks' counts
// (int32 each, by Mark), the moves outside standard play (int32), the luck,
// the points and the luck-adjusted result (float64 each); then the problem
// that stopped the analysis (uint16 length and its bytes).
//
// The decisions: their count (uint32), then each: kind, player, the move
// number (uint16), the cube (uint16), the dice (a byte each), the played
// and the best steps (a count of at most eight and each step's from, to and
// hit), the legal moves (uint16), a byte of flags (1 doubled, 2 took,
// 4 counted, 8 outside standard play, 16 has luck), the cube verdict and the
// mark (a byte each), the no double, double/take, double/pass, played,
// best, lost and luck equities and the five chances and the equity before
// the decision (float32 each). Numbers are little-endian; a float that is
// not finite, a value outside its range or a byte too many or too few
// refuses the whole part.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ai/Analysis.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {

std::string AnalysisTotalsBytes(const GameAnalysis& a);
std::string AnalysisDecisionsBytes(const GameAnalysis& a);
// The parts read into `a`: its flags and sides, or its decisions; false
// (and `a` as it was) when the bytes are not such a part.
bool ReadAnalysisTotals(std::string_view bytes, GameAnalysis& a);
bool ReadAnalysisDecisions(std::string_view bytes, GameAnalysis& a);

// What judges an analysis: a check sum over the Expert's whole set (the
// contact network, the race network and the bear-off table as their files
// hold them), so that other weights judge under another name.
std::uint64_t JudgeChecksum(const NeuralNet& net);

}  // namespace lodrin::engine
