#pragma once
// Starts the Qt side of the game.

#include <QString>
#include <optional>
#include <string>

namespace lodrin::qt {

// The program folder: DIR of a "--folder DIR" (or "--folder=DIR") argument,
// else the executable's folder.
QString ProgramFolder(const QStringList& arguments, const QString& executableFolder);

// Registers the views of the small windows with the platform.
void RegisterFormViews();

// One line of standard input for a secret: on a terminal after `prompt`,
// with the typing hidden.
std::optional<std::string> ReadSecretLine(const std::string& prompt);

// Runs the command-line options that end the program at once (a password
// set or cleared, the list of options), else the game.
int RunGame(int argc, char** argv);

}  // namespace lodrin::qt
