#pragma once
// Starts the Qt side of the game.

namespace lodrin::qt {

int RunGame(int argc, char** argv);

}  // namespace lodrin::qt
