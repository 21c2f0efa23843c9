// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtSettingsStore.h"

#include <sys/stat.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSettings>

#include "qt/XdgFolders.h"

namespace lodrin::qt {

namespace {

// QSettings reads '/' and '\' in a key as group separators; a user name may
// hold either, so they are written escaped (and '%' with them, to keep the
// escape reversible).
QString Escape(const std::string& text) {
    QString out;
    for (QChar c : QString::fromStdString(text)) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QString KeyPath(const std::string& section, const std::string& key) {
    return Escape(section) + u'/' + Escape(key);
}

// The file holds the development password's hash: its user's only. Each
// rewrite's new file takes the rights of the one it replaces, so only a
// new file needs them set.
void KeepToItsUser(const QSettings& file) {
    QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// QSettings also writes by itself, when the program next waits for events
// after a change: that write, too, leaves the file its user's only.
class WritesKeptToTheUser : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* file = qobject_cast<QSettings*>(watched);
        if (!file || event->type() != QEvent::UpdateRequest) return false;
        file->sync();
        KeepToItsUser(*file);
        return true;
    }
};

}  // namespace

QtSettingsStore::QtSettingsStore(QString directory)
    : directory_(std::move(directory)), ownWrites_(std::make_unique<WritesKeptToTheUser>()) {}

QtSettingsStore::~QtSettingsStore() { Flush(); }

QString QtSettingsStore::DefaultDirectory() { return ConfigHome() + QStringLiteral("/Lodrin"); }

QString QtSettingsStore::FileOf(const std::string& app) const {
    return directory_ + u'/' + Escape(app) + QStringLiteral(".ini");
}

QtSettingsStore::FileIdentity QtSettingsStore::IdentityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

QSettings& QtSettingsStore::File(const std::string& app) {
    auto& entry = files_[app];
    if (!entry.settings) {
        entry.identity = IdentityOf(FileOf(app));
        entry.settings = std::make_unique<QSettings>(FileOf(app), QSettings::IniFormat);
        entry.settings->installEventFilter(ownWrites_.get());
    }
    return *entry.settings;
}

QSettings& QtSettingsStore::Changed(const std::string& app) {
    QSettings& file = File(app);
    files_[app].changed = true;
    return file;
}

std::string QtSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& defaultValue) {
    const QVariant v = File(app).value(KeyPath(section, key));
    if (!v.isValid()) return defaultValue;
    return v.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
    const QString path = KeyPath(section, key);
    const QString text = QString::fromStdString(value);
    // Only a real change is owed to the file (see Flush).
    const QVariant old = File(app).value(path);
    QSettings& file = old.isValid() && old.toString() == text ? File(app) : Changed(app);
    file.setValue(path, text);
}

void QtSettingsStore::DeleteSetting(const std::string& app, const std::string& section,
                                    const std::string& key) {
    const QString path = KeyPath(section, key);
    if (File(app).contains(path)) Changed(app).remove(path);
}

bool QtSettingsStore::Flush() {
    // QSettings writes through a temporary file and renames it, so a file is
    // never left half written.
    bool written = true;
    for (auto& [app, entry] : files_) {
        QSettings& file = *entry.settings;
        file.sync();
        bool ok = file.status() == QSettings::NoError;
        if (file.status() == QSettings::FormatError) {
            // A line the reading could not parse leaves this status for
            // good, whatever the writes since. Each write puts a new file in
            // the old one's place: when one was due, a file other than the
            // last one seen tells that it was done.
            const FileIdentity now = IdentityOf(file.fileName());
            ok = !entry.changed || now != entry.identity;
            entry.identity = now;
        }
        if (ok) entry.changed = false;
        written = ok && written;
        KeepToItsUser(file);
    }
    return written;
}

void QtSettingsStore::Reread() {
    // sync() writes what is pending and takes in what another program
    // wrote since the file was read.
    for (auto& [app, entry] : files_) entry.settings->sync();
}

}  // namespace lodrin::qt
