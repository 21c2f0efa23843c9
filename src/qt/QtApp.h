// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts the Qt side of the game.

#include <QIcon>
#include <QString>
#include <cstdio>
#include <optional>
#include <string>

namespace lodrin::qt {

// The program's icon: its own pictures in the program folder's "icons"
// (SIZExSIZE/apps/lodrin.png, as the build tree has them), else the
// desktop theme's "lodrin", where the installed game puts them.
QIcon ProgramIcon(const QString& programFolder);

// Where the program's own files and the players' files lie.
struct Folders {
    QString program;
    QString data;
};
// The folder of the program's files when it is installed: "share/lodrin"
// beside the executable's "bin", or "share/games/lodrin" beside "games" (as
// Debian installs a game).
QString InstalledProgramFolder(const QString& executableFolder);
// The two folders: both `namedFolder` (made absolute) when one is named;
// installed (the executable in PREFIX/bin or PREFIX/games with its
// installed folder beside it), the program's files from there and the players' from
// `userDataFolder`; else, run from the build tree, both the executable's
// folder. Nothing is made on the disk.
Folders ResolveFolders(const QString& namedFolder, const QString& executableFolder,
                       const QString& userDataFolder);
// The user's own folder for the players' files: Lodrin in the user's data
// folder.
QString UserDataFolder();

// Why the players' files cannot be kept in `folder`, or an empty string
// when they can: it is a folder that can be written, or one that can be
// made.
QString PlayerFolderProblem(const QString& folder);

// "--check-files": writes the two folders, what makes either unusable and
// whether each of the program's own files is there and readable to `out`;
// 0 when all is well, else 1. Changes nothing on the disk.
int CheckFiles(const Folders& folders, FILE* out);

// Registers the views of the small windows with the platform.
void RegisterFormViews();

// One line of standard input for a secret: on a terminal after `prompt`,
// with the typing hidden.
std::optional<std::string> ReadSecretLine(const std::string& prompt);

// Runs the command-line options that end the program at once (a password
// set or cleared, the list of options), else the game.
int RunGame(int argc, char** argv);

}  // namespace lodrin::qt
