// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the window shows it, compared pixel by pixel with pictures
// kept beside the tests: a mid-game position at three board sizes.

#include <gtest/gtest.h>

#include "qt/BoardScene.h"
#include "qt/KeptPicture.h"

namespace lodrin::qt {
namespace {

class BoardPictureTest : public ::testing::TestWithParam<int> {};

TEST_P(BoardPictureTest, MatchesTheReferencePicture) {
    const int percent = GetParam();
    BoardScene scene(percent);
    scene.DrawAll();
    ExpectLikeKeptPicture(scene.Picture(), QStringLiteral("board-%1.png").arg(percent));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardPictureTest, ::testing::Values(100, 150, 200));

}  // namespace
}  // namespace lodrin::qt
