#include "qt/QtApp.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>

#include "flow/Game.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"

namespace lodrin::qt {

QString ProgramFolder(const QStringList& arguments, const QString& executableFolder) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QStringLiteral("--folder") && i + 1 < arguments.size())
            return QDir(arguments[i + 1]).absolutePath();
        if (a.startsWith(QStringLiteral("--folder="))) return QDir(a.mid(9)).absolutePath();
    }
    return executableFolder;
}

void RegisterFormViews() {
    RegisterStoreViews();
    RegisterSmallViews();
}

int RunGame(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lodrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString folder =
        ProgramFolder(QApplication::arguments(), QApplication::applicationDirPath());

    RegisterFormViews();
    QtSettingsStore settings;
    QtPlatform platform(settings);
    lodrin::Game game(platform, settings, folder.toStdString());
    MainView view(game.Main(), game, platform, folder);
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
