// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/ProgramFiles.h"

#include "ai/BearoffDb.h"
#include "ai/NeuralNet.h"
#include "ai/RaceNet.h"
#include "ui/Assets.h"

namespace lodrin {

namespace {

using namespace asset;

constexpr ProgramFile kFiles[] = {
    {SuspendPicture, true},
    {ConcedePicture, true},
    {ScoresPicture, true},
    {ResetPicture, true},
    {DoublePicture, true},
    {ColoursPicture, true},
    {SpeedPicture, true},
    {SuggestPicture, true},
    {ThreeDCursor, true},
    {FlatCursor, true},
    {SplashPicture, true},
    {RollSound, false},
    {MoveSound, false},
    {OffSound, false},
    {BarSound, false},
    {HumanWinsSound, false},
    {ComputerWinsSound, false},
    {Manual, false},
    {ManualBoardPicture, true},
    {ManualClockwisePicture, true},
    {ManualSelectedPicture, true},
    {ManualToolbarPicture, true},
    {ManualColoursPicture, true},
    {ManualSpeedPicture, true},
    {ManualPipCountPicture, true},
    {ManualHistoryPicture, true},
    {ManualTypedPicture, true},
    // The Expert level's networks, for contact and for the race; without
    // either only Standard plays.
    {engine::kExpertNetFile, false},
    {engine::kRaceNetFile, false},
    // Its bear-off table; without it the network alone plays the races.
    {engine::kBearoffFile, false},
};

}  // namespace

std::span<const ProgramFile> ProgramFiles() { return kFiles; }

}  // namespace lodrin
