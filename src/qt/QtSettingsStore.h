#pragma once
// The per-user settings store in INI files, one file per application name
// (Lodrin.ini for "Lodrin") in the user's configuration folder. Sections are
// INI groups and keys INI keys; every value is a string.

#include <QString>
#include <map>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"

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
    bool Flush() override;

private:
    QSettings& File(const std::string& app);

    QString directory_;
    std::map<std::string, std::unique_ptr<QSettings>> files_;
};

}  // namespace lodrin::qt
