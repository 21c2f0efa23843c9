// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store in INI files, one file per application name
// (Lodrin.ini for "Lodrin") in the user's configuration folder. Sections are
// INI groups and keys INI keys; every value is a string.

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"

class QObject;
class QSettings;

namespace lodrin::qt {

class QtSettingsStore : public lodrin::SettingsStore {
public:
    // The files live in `directory`, created when the first value is written.
    explicit QtSettingsStore(QString directory = DefaultDirectory());
    ~QtSettingsStore() override;

    // ~/.config/Lodrin (or wherever the desktop keeps per-user settings).
    static QString DefaultDirectory();
    // The file that holds one application's settings.
    QString FileOf(const std::string& app) const;

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void DeleteSetting(const std::string& app, const std::string& section,
                       const std::string& key) override;
    // Writes pending changes; the files are left readable and writable by
    // their user only.
    bool Flush() override;
    void Reread() override;

private:
    // Which file a path names (device and inode); all 0 when there is none.
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity IdentityOf(const QString& path);

    struct Entry {
        std::unique_ptr<QSettings> settings;
        FileIdentity identity;  // the file as last read or written
        bool changed = false;   // a value set or deleted since the last good Flush
    };
    QSettings& File(const std::string& app);
    QSettings& Changed(const std::string& app);

    QString directory_;
    // Sees the writes QSettings makes by itself (declared before the files,
    // so that it outlives them).
    std::unique_ptr<QObject> ownWrites_;
    std::map<std::string, Entry> files_;
};

}  // namespace lodrin::qt
