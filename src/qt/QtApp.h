#pragma once
// Starts the Qt side of the game.

#include <QString>

namespace lodrin::qt {

// The program folder: DIR of a "--folder DIR" (or "--folder=DIR") argument,
// else the executable's folder.
QString ProgramFolder(const QStringList& arguments, const QString& executableFolder);

// Registers the views of the small windows with the platform.
void RegisterFormViews();

int RunGame(int argc, char** argv);

}  // namespace lodrin::qt
