// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store: string values addressed by application name,
// section and key.

#include <string>

namespace lodrin {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string GetSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
    virtual void DeleteSetting(const std::string& app, const std::string& section,
                               const std::string& key) = 0;
    // Writes pending changes to disk; false when they could not be written.
    virtual bool Flush() = 0;
    // Takes in what another run of the program wrote to the store since it
    // was read (this run's pending changes are kept).
    virtual void Reread() {}
};

}  // namespace lodrin
