#include "qt/QtSettingsStore.h"

#include <QDir>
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

}  // namespace

QtSettingsStore::QtSettingsStore(QString directory) : directory_(std::move(directory)) {}

QtSettingsStore::~QtSettingsStore() { Flush(); }

QString QtSettingsStore::DefaultDirectory() { return ConfigHome() + QStringLiteral("/Lodrin"); }

QString QtSettingsStore::FileOf(const std::string& app) const {
    return directory_ + u'/' + Escape(app) + QStringLiteral(".ini");
}

QSettings& QtSettingsStore::File(const std::string& app) {
    auto& file = files_[app];
    if (!file) file = std::make_unique<QSettings>(FileOf(app), QSettings::IniFormat);
    return *file;
}

std::string QtSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& defaultValue) {
    const QVariant v = File(app).value(KeyPath(section, key));
    if (!v.isValid()) return defaultValue;
    return v.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
    File(app).setValue(KeyPath(section, key), QString::fromStdString(value));
}

void QtSettingsStore::DeleteSetting(const std::string& app, const std::string& section,
                                    const std::string& key) {
    File(app).remove(KeyPath(section, key));
}

bool QtSettingsStore::Flush() {
    // QSettings writes through a temporary file and renames it, so a file is
    // never left half written.
    bool written = true;
    for (auto& [app, file] : files_) {
        file->sync();
        written = written && file->status() == QSettings::NoError;
    }
    return written;
}

}  // namespace lodrin::qt
