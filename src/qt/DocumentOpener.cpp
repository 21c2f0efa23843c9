// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DocumentOpener.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace lodrin::qt {

int OpenWithDesktop(const QString& file, std::chrono::milliseconds verdictWait) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return NoAssociation;
    // Without a parent: a browser that xdg-open waits for outlives this call,
    // and the process object goes when it ends (or with the program, which
    // leaves the browser running).
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QFileInfo(file).absoluteFilePath()});
    // Its complaints go where the program's own would; what a browser
    // prints is not collected in memory while it runs.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());

    QEventLoop loop;
    QTimer wait;
    wait.setSingleShot(true);
    QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    process->start();
    if (process->state() != QProcess::NotRunning) {
        wait.start(verdictWait);
        loop.exec();
    }
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return DocumentOpened;
    }
    const bool ran = process->error() != QProcess::FailedToStart &&
                     process->exitStatus() == QProcess::NormalExit;
    const int code = process->exitCode();
    process->deleteLater();
    if (!ran) return NoAssociation;
    if (code == 0) return DocumentOpened;
    if (code == 2) return DocumentMissing;
    return NoAssociation;
}

}  // namespace lodrin::qt
