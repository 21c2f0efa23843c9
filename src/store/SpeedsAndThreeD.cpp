// SPDX-License-Identifier: GPL-3.0-or-later
// The user's entries in the settings store: the three speeds under
// "Speed" (with the older single speed converted), the 3-D switch under
// "ThreeD" and the levels under "Level" and "SuspendedLevel".
#include <charconv>
#include <optional>
#include <string>

#include "game/GameState.h"
#include "platform/SettingsStore.h"
#include "store/UserFiles.h"
#include "store/UserSettings.h"
#include "ui/Form.h"
#include "ui/SettingsKeys.h"

namespace lodrin {

namespace {

constexpr std::int16_t kDefaultSpeed = 5;

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The whole text as a decimal integer, or nullopt.
std::optional<int> ParseInt(const std::string& text) {
    const std::string s = Trimmed(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::string Get(SettingsStore& settings, const char* section, const std::string& key,
                const std::string& defaultValue) {
    return settings.GetSetting(AppName, section, key, defaultValue);
}

}  // namespace

std::int16_t ParseSpeed(const std::string& text) {
    const auto v = ParseInt(text);
    return v && *v >= 1 && *v <= 10 ? static_cast<std::int16_t>(*v) : kDefaultSpeed;
}

void WriteSpeeds(SettingsStore& settings, const std::string& user, Speeds speeds) {
    auto put = [&](const char* suffix, int v) {
        settings.SaveSetting(AppName, SpeedSection, user + suffix, std::to_string(v));
    };
    put(DiceSpeedSuffix, speeds.dice);
    put(OtherSpeedSuffix, speeds.other);
    put(PiecesSpeedSuffix, speeds.pieces);
}

Speeds ReadSpeeds(SettingsStore& settings, const std::string& user) {
    const std::string dice = Get(settings, SpeedSection, user + DiceSpeedSuffix, "-1");
    if (ParseInt(dice) != -1)
        return {ParseSpeed(dice),
                ParseSpeed(Get(settings, SpeedSection, user + OtherSpeedSuffix, "5")),
                ParseSpeed(Get(settings, SpeedSection, user + PiecesSpeedSuffix, "5"))};
    // No speeds per feature yet: take the older single speed for all three,
    // or 5, and store them the new way.
    const std::string older = Get(settings, SpeedSection, user, "-1");
    std::int16_t v = kDefaultSpeed;
    if (ParseInt(older) != -1) {
        settings.DeleteSetting(AppName, SpeedSection, user);
        v = ParseSpeed(older);
    }
    const Speeds speeds{v, v, v};
    WriteSpeeds(settings, user, speeds);
    return speeds;
}

bool ReadThreeD(SettingsStore& settings, const std::string& user) {
    // Only "False" switches 3-D pieces off; anything unexpected keeps them.
    return settings.GetSetting(AppName, ThreeDSection, user, "True") != "False";
}

void WriteThreeD(SettingsStore& settings, const std::string& user, bool threeD) {
    settings.SaveSetting(AppName, ThreeDSection, user, threeD ? "True" : "False");
    settings.Flush();
}

Level ReadLevel(SettingsStore& settings, const char* section, const std::string& user) {
    const std::string v = settings.GetSetting(AppName, section, user, LevelName(Level::Standard));
    return v == LevelName(Level::Expert) ? Level::Expert : Level::Standard;
}

void WriteLevel(SettingsStore& settings, const char* section, const std::string& user,
                Level level) {
    settings.SaveSetting(AppName, section, user, LevelName(level));
}

void ClearLevel(SettingsStore& settings, const char* section, const std::string& user) {
    settings.DeleteSetting(AppName, section, user);
}

}  // namespace lodrin
