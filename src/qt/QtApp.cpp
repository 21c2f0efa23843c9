#include "qt/QtApp.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include "flow/Game.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"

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

void RegisterFormViews() {
    RegisterStoreViews();
    RegisterSmallViews();
}

int RunGame(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lodrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    const Folders folders =
        ResolveFolders(QApplication::arguments(), QApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    RegisterFormViews();
    QtSettingsStore settings;
    QtPlatform platform(settings);
    lodrin::Game game(platform, settings, folders.program.toStdString(),
                      folders.data.toStdString());
    MainView view(game.Main(), game, platform, folders.program);
    platform.SetMainWindow(&view);
    game.ShowMainWindow = [&view] {
        view.CentreOnScreen();
        view.show();
        view.CentreOnScreen();
    };

    // The load event: start-up runs once the event loop turns.
    QTimer::singleShot(0, &view, [&game] { game.Form_Load(); });
    app.exec();
    // The window never closes but through EndProgram, which leaves at once.
    platform.EndProgram();
}

}  // namespace lodrin::qt
