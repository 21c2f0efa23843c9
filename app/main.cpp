// SPDX-License-Identifier: GPL-3.0-or-later
// Lodrin, the game.
#include "qt/QtApp.h"

int main(int argc, char** argv) { return lodrin::qt::RunGame(argc, argv); }
