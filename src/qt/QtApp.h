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

// The program folder: DIR of a "--folder DIR" (or "--folder=DIR") argument,
// else the executable's folder.
QString ProgramFolder(const QStringList& arguments, const QString& executableFolder);

// Where the program's own files and the players' files lie.
struct Folders {
    QString program;
    QString data;
};
// The folder of the program's files when it is installed: "share/lodrin"
// beside the executable's "bin".
QString InstalledProgramFolder(const QString& executableFolder);
// The two folders: both DIR with "--folder DIR"; installed (the executable
// in PREFIX/bin with PREFIX/share/lodrin beside it), the program's files
// from PREFIX/share/lodrin and the players' from `userDataFolder` (the
// user's own data folder, made when missing); else, run from the build
// tree, both the executable's folder.
Folders ResolveFolders(const QStringList& arguments, const QString& executableFolder,
                       const QString& userDataFolder);

// "--check-files": writes the two folders and whether each of the program's
// own files is there and readable to `out`; 0 when all are, else 1.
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
