// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/XdgFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace lodrin::qt {

namespace {

// QStandardPaths takes a relative value of the variable as it stands, which
// would put files under whatever folder the program was started in.
QString BaseFolder(QStandardPaths::StandardLocation location, const char* variable,
                   const char* defaultUnderHome) {
    const QString fallback = QDir::homePath() + QString::fromLatin1(defaultUnderHome);
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isRelativePath(value)) return fallback;
    const QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty() || QDir::isRelativePath(base)) return fallback;
    return base;
}

}  // namespace

QString DataHome() {
    return BaseFolder(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", "/.local/share");
}

QString ConfigHome() {
    return BaseFolder(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", "/.config");
}

}  // namespace lodrin::qt
