// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawn picture compared pixel by pixel with the one kept beside the
// tests under the same name. The edges of round shapes may differ by a
// level or two of anti-aliasing; anything more is a change of the picture.
// With LODRIN_PICTURE_DIR set the pictures drawn are written there too, to
// look at or to take as the new reference.

#include <QImage>
#include <QString>

namespace lodrin::qt {

// Checks `drawn` against the kept picture `name` (such as "board-150.png")
// with gtest's assertions, and prints how many pixels differ.
void ExpectLikeKeptPicture(const QImage& drawn, const QString& name);

}  // namespace lodrin::qt
