// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtApp.h"

#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QStringList>
#include <QTimer>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "flow/CommandLine.h"
#include "flow/Game.h"
#include "flow/ProgramFiles.h"
#include "flow/SessionEnd.h"
#include "qt/HintView.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SessionWatch.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"
#include "qt/XdgFolders.h"

namespace lodrin::qt {

QIcon ProgramIcon(const QString& programFolder) {
    QIcon icon;
    const QDir sizes(programFolder + QStringLiteral("/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = sizes.filePath(size + QStringLiteral("/apps/lodrin.png"));
        if (QFileInfo(file).isFile()) icon.addFile(file);
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral("lodrin")) : icon;
}

QString InstalledProgramFolder(const QString& executableFolder) {
    // A game installed as Debian puts games keeps its files in share/games.
    if (QDir(executableFolder).dirName() == QStringLiteral("games"))
        return QDir(executableFolder + QStringLiteral("/../share/games/lodrin")).absolutePath();
    return QDir(executableFolder + QStringLiteral("/../share/lodrin")).absolutePath();
}

Folders ResolveFolders(const QString& namedFolder, const QString& executableFolder,
                       const QString& userDataFolder) {
    if (!namedFolder.isEmpty()) {
        const QString named = QDir(namedFolder).absolutePath();
        return {named, named};
    }
    const QString installed = InstalledProgramFolder(executableFolder);
    const QString where = QDir(executableFolder).dirName();
    if ((where == QStringLiteral("bin") || where == QStringLiteral("games")) &&
        QDir(installed).exists())
        return {installed, userDataFolder};
    return {executableFolder, executableFolder};
}

QString UserDataFolder() { return DataHome() + QStringLiteral("/Lodrin"); }

QString PlayerFolderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists()) {
        if (!info.isDir()) return QStringLiteral("it is not a folder");
        if (!info.isWritable()) return QStringLiteral("it cannot be written");
        return {};
    }
    if (info.isSymLink()) return QStringLiteral("it is a link to nothing");
    // Missing: it can be made when the nearest folder above it that exists
    // can be written.
    QString above = QDir::cleanPath(info.absoluteFilePath());
    while (true) {
        const QString parent = QFileInfo(above).absolutePath();
        if (parent == above) return QStringLiteral("it cannot be made");
        above = parent;
        const QFileInfo up(above);
        if (up.isSymLink() && !up.exists())
            return QStringLiteral("it cannot be made: ") + above +
                   QStringLiteral(" is a link to nothing");
        if (!up.exists()) continue;
        if (!up.isDir())
            return QStringLiteral("it cannot be made: ") + above +
                   QStringLiteral(" is not a folder");
        if (!up.isWritable())
            return QStringLiteral("it cannot be made: ") + above +
                   QStringLiteral(" cannot be written");
        return {};
    }
}

int CheckFiles(const Folders& folders, FILE* out) {
    std::fprintf(out, "Program files: %s\nPlayer files: %s\n", qPrintable(folders.program),
                 qPrintable(folders.data));
    int unusable = 0;
    auto unusableFolder = [&](const QString& folder, const QString& why) {
        std::fprintf(out, "unusable %s: %s\n", qPrintable(folder), qPrintable(why));
        ++unusable;
    };
    const QFileInfo program(folders.program);
    if (!program.exists())
        unusableFolder(folders.program, QStringLiteral("it is missing"));
    else if (!program.isDir())
        unusableFolder(folders.program, QStringLiteral("it is not a folder"));
    if (const QString why = PlayerFolderProblem(folders.data); !why.isEmpty())
        unusableFolder(folders.data, why);
    int missing = 0;
    const QDir dir(folders.program);
    for (const lodrin::ProgramFile& file : lodrin::ProgramFiles()) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        const QFileInfo info(path);
        const bool ok = file.picture ? QImageReader(path).canRead()
                                     : info.isFile() && info.isReadable() && info.size() > 0;
        std::fprintf(out, "%s %s\n", ok ? "ok     " : "missing", file.name);
        missing += ok ? 0 : 1;
    }
    return missing == 0 && unusable == 0 ? 0 : 1;
}

void RegisterFormViews() {
    RegisterStoreViews();
    RegisterSmallViews();
    RegisterHintView();
}

std::optional<std::string> ReadSecretLine(const std::string& prompt) {
    // On a terminal the prompt is shown and the typing hidden; from a pipe
    // the first line is read as it stands.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    // Echo is switched off only when the current settings could be read, since these are what is
    // put back afterwards.
    const bool hidden = terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) std::cerr << prompt << std::flush;
    if (hidden) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    // Put back before the result is looked at, so that a failed read also leaves the terminal
    // echoing.
    if (hidden) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (terminal) std::cerr << "\n";
    // End of input with nothing read gives no value, whereas an empty line gives an empty string.
    if (!got) return std::nullopt;
    return line;
}

int RunGame(int argc, char** argv) {
    // The command line is read before any window exists, so that the options
    // that only change a setting, and a refused line, need no display. Qt
    // takes its own options from the same line when it starts.
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    {
        QtSettingsStore settings;
        if (const auto status =
                lodrin::RunCommandLine(line, settings, ReadSecretLine, std::cout, std::cerr))
            return *status;
    }
    const QString named = QString::fromStdString(line.folder);

    if (line.run == RunKind::CheckFiles) {
        // No window, so no display either; nothing is made.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Lodrin"));
        return CheckFiles(
            ResolveFolders(named, QCoreApplication::applicationDirPath(), UserDataFolder()),
            stdout);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lodrin"));
    // The desktop finds the program's entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lodrin.Lodrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString userData = UserDataFolder();
    const Folders folders = ResolveFolders(named, QApplication::applicationDirPath(), userData);
    // The user's data folder is made at the first start; a folder named on
    // the command line is taken as it is. A folder that cannot be made shows
    // itself when the first player file cannot be written.
    if (folders.data == userData) QDir().mkpath(userData);
    QApplication::setWindowIcon(ProgramIcon(folders.program));

    RegisterFormViews();
    QtSettingsStore settings;
    QtPlatform platform(settings);
    lodrin::Game game(platform, settings, folders.program.toStdString(),
                      folders.data.toStdString());
    MainView view(game.Main(), game, platform, folders.program);
    platform.SetMainWindow(&view);
    platform.beforeEnd = [&game] { game.StopBackgroundWork(); };
    game.ShowMainWindow = [&view, &platform] {
        view.CentreOnScreen();
        view.show();
        view.CentreOnScreen();
        // No sound plays before the first roll: the sound library loads
        // while the splash and the first boxes are up.
        platform.PrepareSound();
    };

    // A session that ends under the game keeps it for the next start;
    // closing the window saves nothing.
    SessionWatch session([&game] { lodrin::EndSession(game.Ctx()); },
                         [&game] { lodrin::KeepForSession(game.Ctx()); });
    session.CatchExit();
    view.onClose = [&game] { lodrin::CloseProgram(game.Ctx()); };

    // The load event: start-up runs once the event loop turns.
    QTimer::singleShot(0, &view, [&game] { game.Form_Load(); });
    app.exec();
    // The window never closes but through EndProgram, which leaves at once.
    platform.EndProgram();
}

}  // namespace lodrin::qt
