#include "qt/QtApp.h"

#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "flow/CommandLine.h"
#include "flow/Game.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"
#include "ui/Assets.h"

namespace lodrin::qt {

namespace {

// DIR of a "--folder DIR" or "--folder=DIR" argument, or an empty string.
QString NamedFolder(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QStringLiteral("--folder") && i + 1 < arguments.size())
            return QDir(arguments[i + 1]).absolutePath();
        if (a.startsWith(QStringLiteral("--folder="))) return QDir(a.mid(9)).absolutePath();
    }
    return {};
}

}  // namespace

QIcon ProgramIcon(const QString& programFolder) {
    QIcon icon;
    const QDir sizes(programFolder + QStringLiteral("/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = sizes.filePath(size + QStringLiteral("/apps/lodrin.png"));
        if (QFileInfo(file).isFile()) icon.addFile(file);
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral("lodrin")) : icon;
}

QString ProgramFolder(const QStringList& arguments, const QString& executableFolder) {
    const QString named = NamedFolder(arguments);
    return named.isEmpty() ? executableFolder : named;
}

QString InstalledProgramFolder(const QString& executableFolder) {
    return QDir(executableFolder + QStringLiteral("/../share/lodrin")).absolutePath();
}

Folders ResolveFolders(const QStringList& arguments, const QString& executableFolder,
                       const QString& userDataFolder) {
    if (const QString named = NamedFolder(arguments); !named.isEmpty()) return {named, named};
    const QString installed = InstalledProgramFolder(executableFolder);
    if (QDir(executableFolder).dirName() == QStringLiteral("bin") && QDir(installed).exists()) {
        // A folder that cannot be made shows itself when the first player
        // file cannot be written.
        QDir().mkpath(userDataFolder);
        return {installed, userDataFolder};
    }
    return {executableFolder, executableFolder};
}

int CheckFiles(const Folders& folders, FILE* out) {
    using namespace lodrin::asset;
    std::fprintf(out, "Program files: %s\nPlayer files: %s\n", qPrintable(folders.program),
                 qPrintable(folders.data));
    const char* pictures[] = {SuspendPicture, ConcedePicture, ScoresPicture, ResetPicture,
                              DoublePicture,  ColoursPicture, SpeedPicture,  SuggestPicture,
                              ThreeDCursor,   FlatCursor,     SplashPicture};
    const char* others[] = {RollSound,      MoveSound,         OffSound, BarSound,
                            HumanWinsSound, ComputerWinsSound, Manual};
    int missing = 0;
    auto report = [&](const char* name, bool ok) {
        std::fprintf(out, "%s %s\n", ok ? "ok     " : "missing", name);
        missing += ok ? 0 : 1;
    };
    const QDir dir(folders.program);
    for (const char* name : pictures)
        report(name, QImageReader(dir.filePath(QString::fromLatin1(name))).canRead());
    for (const char* name : others) {
        const QFileInfo file(dir.filePath(QString::fromLatin1(name)));
        report(name, file.isFile() && file.isReadable() && file.size() > 0);
    }
    return missing == 0 ? 0 : 1;
}

void RegisterFormViews() {
    RegisterStoreViews();
    RegisterSmallViews();
}

std::optional<std::string> ReadSecretLine(const std::string& prompt) {
    // On a terminal the prompt is shown and the typing hidden; from a pipe
    // the first line is read as it stands.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    const bool hidden = terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) std::cerr << prompt << std::flush;
    if (hidden) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (hidden) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (terminal) std::cerr << "\n";
    if (!got) return std::nullopt;
    return line;
}

int RunGame(int argc, char** argv) {
    // The options that only change a setting run before any window exists,
    // so they need no display.
    {
        std::vector<std::string> args(argv + 1, argv + argc);
        QtSettingsStore settings;
        if (const auto status =
                lodrin::RunCommandLine(args, settings, ReadSecretLine, std::cout, std::cerr))
            return *status;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lodrin"));
    // The desktop finds the program's entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lodrin.Lodrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    const Folders folders =
        ResolveFolders(QApplication::arguments(), QApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (QApplication::arguments().contains(QStringLiteral("--check-files")))
        return CheckFiles(folders, stdout);
    QApplication::setWindowIcon(ProgramIcon(folders.program));

    RegisterFormViews();
    QtSettingsStore settings;
    QtPlatform platform(settings);
    lodrin::Game game(platform, settings, folders.program.toStdString(),
                      folders.data.toStdString());
    MainView view(game.Main(), game, platform, folders.program);
    platform.SetMainWindow(&view);
    game.ShowMainWindow = [&view, &platform] {
        view.CentreOnScreen();
        view.show();
        view.CentreOnScreen();
        // No sound plays before the first roll: the sound library loads
        // while the splash and the first boxes are up.
        platform.PrepareSound();
    };

    // The load event: start-up runs once the event loop turns.
    QTimer::singleShot(0, &view, [&game] { game.Form_Load(); });
    app.exec();
    // The window never closes but through EndProgram, which leaves at once.
    platform.EndProgram();
}

}  // namespace lodrin::qt
