#include "qt/QtApp.h"

#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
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

void RegisterFormViews() { RegisterStoreViews(); }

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
