#include "qt/QtApp.h"

#include <QApplication>
#include <QWidget>

namespace lodrin::qt {

int RunGame(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Lodrin");
    window.setFixedSize(469, 347);
    window.show();
    return app.exec();
}

}  // namespace lodrin::qt
