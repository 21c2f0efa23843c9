// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PlayerProfile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/AppName.h"
#include "game/UserName.h"
#include "platform/SettingsStore.h"
#include "store/BinaryFile.h"
#include "store/History.h"
#include "store/SettingsKeys.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

constexpr std::int16_t kDefaultSpeed = 5;

// A value the program never stores, to tell an absent setting from a set one.
constexpr const char* kAbsent = "\x01(absent)";

struct FileName {
    PlayerFileKind kind;
    const char* ext;
};
constexpr FileName kFileNames[] = {
    {PlayerFileKind::Scores, ".SCR"},    {PlayerFileKind::ExpertScores, ".EXS"},
    {PlayerFileKind::Suspended, ".BGS"}, {PlayerFileKind::KeptTurn, ".BGT"},
    {PlayerFileKind::Defaults, ".DEF"},  {PlayerFileKind::Colours, ".BGC"},
    {PlayerFileKind::Log, ".LOG"},       {PlayerFileKind::Record, ".REC"},
    {PlayerFileKind::Archive, ".ARC"},   {PlayerFileKind::MoveMarker, ".MOV"},
    {PlayerFileKind::Analysis, ".ANL"},
};

// What an entry of the store holds. Older versions kept a player's own
// settings as keys in a section of the player's name and the levels as the
// name in sections of their own, so a few places were two things at once:
// "ThreeD" / "Sound" is the 3-D switch of a player named Sound and was the
// sound switch of a player named ThreeD. Such a place is told by its value,
// and left alone when the value could be either.
enum class Meaning { SingleSpeed, ThreeD, Level, BoardSize, Switch, Toolbar, None };

struct Place {
    std::string section;
    std::string key;
};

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

bool Fits(Meaning meaning, const std::string& v) {
    switch (meaning) {
        case Meaning::SingleSpeed: {
            const auto n = ParseInt(v);
            return n && (*n == -1 || (*n >= 1 && *n <= 10));
        }
        case Meaning::ThreeD:
        case Meaning::Switch:
            return v == "True" || v == "False";
        case Meaning::Level:
            return v == LevelName(Level::Standard) || v == LevelName(Level::Expert);
        case Meaning::BoardSize:
            return ParseInt(v).has_value();
        case Meaning::Toolbar:
            return v.find(',') != std::string::npos;
        case Meaning::None:
            break;
    }
    return false;
}

// The program's own settings of a player, by their names in the profile's
// section, with where older versions kept them: a key of the player's own
// section, or the player's name in a section of the setting's. A setting
// no older version had is Meaning::None: it has no older place.
struct OwnSetting {
    const char* name;
    Meaning meaning;
    const char* oldSection;  // null: the old place is the player's section
};
constexpr OwnSetting kBoardSize{"BoardSize", Meaning::BoardSize, nullptr};
constexpr OwnSetting kSound{"Sound", Meaning::Switch, nullptr};
constexpr OwnSetting kPointNumbers{"PointNumbers", Meaning::Switch, nullptr};
constexpr OwnSetting kLevel{"Level", Meaning::Level, OldLevelSection};
constexpr OwnSetting kSuspendedLevel{"SuspendedLevel", Meaning::Level, OldSuspendedLevelSection};
constexpr OwnSetting kExportFolder{"ExportFolder", Meaning::None, nullptr};
constexpr OwnSetting kDimUsedDice{"DimUsedDice", Meaning::None, nullptr};
constexpr OwnSetting kTutor{"Tutor", Meaning::None, nullptr};
constexpr OwnSetting kMatch{"Match", Meaning::None, nullptr};
constexpr OwnSetting kMatchTotals{"MatchTotals", Meaning::None, nullptr};
// Only for a player whose section is one of the store's.
constexpr OwnSetting kToolbar{ToolbarKey, Meaning::Toolbar, nullptr};
constexpr const OwnSetting* kOwnSettings[] = {
    &kBoardSize,   &kSound, &kPointNumbers, &kLevel,       &kSuspendedLevel, &kExportFolder,
    &kDimUsedDice, &kTutor, &kMatch,        &kMatchTotals, &kToolbar};

Place OldPlace(const OwnSetting& s, const std::string& name) {
    if (s.oldSection) return {s.oldSection, name};
    return {name, s.name};
}

// Every meaning a place has.
std::vector<Meaning> MeaningsOf(const Place& p) {
    std::vector<Meaning> m;
    if (p.section == SpeedSection && p.key.find('.') == std::string::npos)
        m.push_back(Meaning::SingleSpeed);
    if (p.section == ThreeDSection) m.push_back(Meaning::ThreeD);
    if (p.section == OldLevelSection || p.section == OldSuspendedLevelSection)
        m.push_back(Meaning::Level);
    if (p.key == kBoardSize.name) m.push_back(Meaning::BoardSize);
    if (p.key == kSound.name || p.key == kPointNumbers.name) m.push_back(Meaning::Switch);
    if (p.key == ToolbarKey) m.push_back(Meaning::Toolbar);
    return m;
}

// Whether the value at a place is the `meaning` one: always when the place
// has no other meaning, otherwise when the value fits it and no other.
bool ValueIs(const Place& p, Meaning meaning, const std::string& v) {
    const std::vector<Meaning> all = MeaningsOf(p);
    if (all.size() <= 1) return true;
    if (!Fits(meaning, v)) return false;
    return std::none_of(all.begin(), all.end(),
                        [&](Meaning o) { return o != meaning && Fits(o, v); });
}

bool EqualNoCase(const std::string& a, const char* b) {
    const std::string other = b;
    return std::equal(a.begin(), a.end(), other.begin(), other.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

const char* PlayerFileExtension(PlayerFileKind kind) {
    for (const FileName& f : kFileNames)
        if (f.kind == kind) return f.ext;
    return "";
}

fs::path PlayerFile(const fs::path& folder, const std::string& name, PlayerFileKind kind) {
    return folder / (name + PlayerFileExtension(kind));
}

fs::path PlayerLockFile(const fs::path& folder, const std::string& name) {
    return folder / (name + ".LCK");
}

PlayerFileKind ScoresKind(Level level) {
    return level == Level::Expert ? PlayerFileKind::ExpertScores : PlayerFileKind::Scores;
}

bool IsStoreSectionName(const std::string& name) {
    return std::any_of(StoreSections.begin(), StoreSections.end(),
                       [&](const char* section) { return EqualNoCase(name, section); });
}

std::int16_t ParseSpeed(const std::string& text) {
    const auto v = ParseInt(text);
    return v && *v >= 1 && *v <= 10 ? static_cast<std::int16_t>(*v) : kDefaultSpeed;
}

namespace {

Level ToLevel(const std::string& v) {
    return v == LevelName(Level::Expert) ? Level::Expert : Level::Standard;
}

}  // namespace

std::string MatchText(const MatchInPlay& match) {
    const MatchScore& m = match.score;
    return std::to_string(m.length) + " " + std::to_string(m.human) + " " +
           std::to_string(m.computer) + " " + (m.crawford ? "C" : "-") + " " +
           LevelName(match.level);
}

std::optional<MatchInPlay> ParseMatch(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t j = std::min(text.find(' ', i), text.size());
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    if (words.size() != 5 || !Fits(Meaning::Level, words[4])) return std::nullopt;
    if (words[3] != "C" && words[3] != "-") return std::nullopt;
    const auto length = ParseInt(words[0]);
    const auto human = ParseInt(words[1]);
    const auto computer = ParseInt(words[2]);
    if (!length || !human || !computer) return std::nullopt;
    if (std::find(std::begin(kMatchLengths), std::end(kMatchLengths), *length) ==
        std::end(kMatchLengths))
        return std::nullopt;
    const int n = *length;
    if (*human < 0 || *computer < 0 || *human >= n || *computer >= n) return std::nullopt;
    const bool crawford = words[3] == "C";
    // The Crawford game is played by a side one short against one that is
    // not.
    if (crawford && !((*human == n - 1) != (*computer == n - 1))) return std::nullopt;
    return MatchInPlay{{n, *human, *computer, crawford}, ToLevel(words[4])};
}

PlayerProfile::PlayerProfile(fs::path folder, SettingsStore& settings, std::string name)
    : folder_(std::move(folder)), settings_(settings), name_(std::move(name)) {}

fs::path PlayerProfile::File(PlayerFileKind kind) const { return PlayerFile(folder_, name_, kind); }

bool PlayerProfile::Named() const { return !name_.empty() && IsValidUserName(name_); }

std::string PlayerProfile::Get(const char* section, const std::string& key,
                               const std::string& fallback) {
    return settings_.GetSetting(AppName, section, key, fallback);
}

std::string PlayerProfile::GetOwn(const char* setting, const std::string& fallback) {
    if (!Named()) return fallback;
    const OwnSetting* s = nullptr;
    for (const OwnSetting* own : kOwnSettings)
        if (std::string(own->name) == setting) s = own;
    const std::string key = name_ + "." + setting;
    const std::string stored = Get(ProfileSection, key, kAbsent);
    if (stored != kAbsent) return stored;
    if (s->meaning == Meaning::None) return fallback;
    // Where an older version kept it: moved here on the first read.
    const Place old = OldPlace(*s, name_);
    const std::string v = settings_.GetSetting(AppName, old.section, old.key, kAbsent);
    if (v == kAbsent || !ValueIs(old, s->meaning, v)) return fallback;
    settings_.SaveSetting(AppName, ProfileSection, key, v);
    settings_.DeleteSetting(AppName, old.section, old.key);
    return v;
}

void PlayerProfile::PutOwn(const char* setting, const std::string& value) {
    if (!Named()) return;
    // Read first, so that an entry in its older place is moved, not left.
    GetOwn(setting, "");
    settings_.SaveSetting(AppName, ProfileSection, name_ + "." + setting, value);
}

Speeds PlayerProfile::ReadSpeeds() {
    const std::string dice = Get(SpeedSection, name_ + DiceSpeedSuffix, "-1");
    if (ParseInt(dice) != -1)
        return {ParseSpeed(dice), ParseSpeed(Get(SpeedSection, name_ + OtherSpeedSuffix, "5")),
                ParseSpeed(Get(SpeedSection, name_ + PiecesSpeedSuffix, "5"))};
    // No speeds per feature yet: take the older single speed for all three,
    // or 5, and store them the new way. A player named like one of the
    // program's own settings may find another player's older setting there.
    const Place older{SpeedSection, name_};
    const std::string v = Get(SpeedSection, name_, "-1");
    std::int16_t speed = kDefaultSpeed;
    if (ParseInt(v) != -1 && ValueIs(older, Meaning::SingleSpeed, v)) {
        settings_.DeleteSetting(AppName, SpeedSection, name_);
        speed = ParseSpeed(v);
    }
    const Speeds speeds{speed, speed, speed};
    WriteSpeeds(speeds);
    return speeds;
}

void PlayerProfile::WriteSpeeds(Speeds speeds) {
    auto put = [&](const char* suffix, int v) {
        settings_.SaveSetting(AppName, SpeedSection, name_ + suffix, std::to_string(v));
    };
    put(DiceSpeedSuffix, speeds.dice);
    put(OtherSpeedSuffix, speeds.other);
    put(PiecesSpeedSuffix, speeds.pieces);
}

bool PlayerProfile::ReadThreeD() {
    // Only "False" switches 3-D pieces off; anything unexpected keeps them.
    return Get(ThreeDSection, name_, "True") != "False";
}

void PlayerProfile::WriteThreeD(bool threeD) {
    settings_.SaveSetting(AppName, ThreeDSection, name_, threeD ? "True" : "False");
    settings_.Flush();
}

Level PlayerProfile::ReadLevel() { return ToLevel(GetOwn(kLevel.name, "")); }

void PlayerProfile::WriteLevel(Level level) { PutOwn(kLevel.name, LevelName(level)); }

Level PlayerProfile::ReadSuspendedLevel() { return ToLevel(GetOwn(kSuspendedLevel.name, "")); }

void PlayerProfile::WriteSuspendedLevel(Level level) {
    PutOwn(kSuspendedLevel.name, LevelName(level));
}

void PlayerProfile::ClearSuspendedLevel() {
    if (!Named()) return;
    GetOwn(kSuspendedLevel.name, "");
    settings_.DeleteSetting(AppName, ProfileSection, name_ + "." + kSuspendedLevel.name);
}

std::optional<int> PlayerProfile::ReadBoardSize() { return ParseInt(GetOwn(kBoardSize.name, "")); }

void PlayerProfile::WriteBoardSize(int percent) {
    PutOwn(kBoardSize.name, std::to_string(percent));
}

bool PlayerProfile::ReadSound() { return GetOwn(kSound.name, "True") != "False"; }

void PlayerProfile::WriteSound(bool on) { PutOwn(kSound.name, on ? "True" : "False"); }

bool PlayerProfile::ReadPointNumbers() { return GetOwn(kPointNumbers.name, "False") == "True"; }

void PlayerProfile::WritePointNumbers(bool on) {
    PutOwn(kPointNumbers.name, on ? "True" : "False");
}

bool PlayerProfile::ReadDimUsedDice() { return GetOwn(kDimUsedDice.name, "False") == "True"; }

void PlayerProfile::WriteDimUsedDice(bool on) { PutOwn(kDimUsedDice.name, on ? "True" : "False"); }

bool PlayerProfile::ReadTutor() { return GetOwn(kTutor.name, "False") == "True"; }

void PlayerProfile::WriteTutor(bool on) { PutOwn(kTutor.name, on ? "True" : "False"); }

std::string PlayerProfile::ReadExportFolder() { return GetOwn(kExportFolder.name, ""); }

void PlayerProfile::WriteExportFolder(const std::string& folder) {
    PutOwn(kExportFolder.name, folder);
}

std::optional<MatchInPlay> PlayerProfile::ReadMatch() {
    return ParseMatch(GetOwn(kMatch.name, ""));
}

void PlayerProfile::WriteMatch(const MatchInPlay& match) { PutOwn(kMatch.name, MatchText(match)); }

void PlayerProfile::ClearMatch() {
    if (!Named()) return;
    GetOwn(kMatch.name, "");
    settings_.DeleteSetting(AppName, ProfileSection, name_ + "." + kMatch.name);
}

// The totals are kept as one line: "Expert 5 3 2;Standard 7 1 0", a level,
// a length and the matches won and lost for each; a part that does not read
// is left out.
std::vector<MatchTotal> PlayerProfile::ReadMatchTotals() {
    std::vector<MatchTotal> totals;
    const std::string text = GetOwn(kMatchTotals.name, "");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> words;
        for (std::size_t i = 0; i < part.size();) {
            const std::size_t j = std::min(part.find(' ', i), part.size());
            if (j > i) words.push_back(part.substr(i, j - i));
            i = j + 1;
        }
        if (words.size() != 4 || !Fits(Meaning::Level, words[0])) continue;
        const auto length = ParseInt(words[1]);
        const auto won = ParseInt(words[2]);
        const auto lost = ParseInt(words[3]);
        if (!length || !won || !lost || *won < 0 || *lost < 0) continue;
        if (std::find(std::begin(kMatchLengths), std::end(kMatchLengths), *length) ==
            std::end(kMatchLengths))
            continue;
        const MatchTotal t{ToLevel(words[0]), *length, *won, *lost};
        const bool seen = std::any_of(totals.begin(), totals.end(), [&](const MatchTotal& o) {
            return o.level == t.level && o.length == t.length;
        });
        if (!seen) totals.push_back(t);
    }
    std::sort(totals.begin(), totals.end(), [](const MatchTotal& a, const MatchTotal& b) {
        return a.level != b.level ? a.level < b.level : a.length < b.length;
    });
    return totals;
}

void PlayerProfile::AddMatchResult(Level level, int length, bool humanWon) {
    std::vector<MatchTotal> totals = ReadMatchTotals();
    auto it = std::find_if(totals.begin(), totals.end(), [&](const MatchTotal& t) {
        return t.level == level && t.length == length;
    });
    if (it == totals.end()) {
        totals.push_back({level, length, 0, 0});
        it = totals.end() - 1;
    }
    (humanWon ? it->won : it->lost) += 1;
    std::string text;
    for (const MatchTotal& t : totals) {
        if (!text.empty()) text += ';';
        text += std::string(LevelName(t.level)) + " " + std::to_string(t.length) + " " +
                std::to_string(t.won) + " " + std::to_string(t.lost);
    }
    PutOwn(kMatchTotals.name, text);
}

std::string PlayerProfile::ReadToolbarLayout() {
    if (IsStoreSectionName(name_)) return GetOwn(kToolbar.name, "");
    return Get(name_.c_str(), ToolbarKey, "");
}

void PlayerProfile::WriteToolbarLayout(const std::string& layout) {
    if (IsStoreSectionName(name_))
        PutOwn(kToolbar.name, layout);
    else if (!name_.empty())
        settings_.SaveSetting(AppName, name_, ToolbarKey, layout);
}

std::size_t PlayerProfile::RecordedGames() const {
    return ReadHistory(folder_, name_).games.size();
}

namespace {

// Deletes the player's files; fails when none exists or one cannot be
// deleted.
bool DeleteFiles(const PlayerProfile& profile, bool recordedGames,
                 std::vector<std::error_code>& errors) {
    bool any = false;
    bool failed = false;
    for (const PlayerFileKind kind : AllPlayerFileKinds) {
        if (!recordedGames && IsRecordedGamesFile(kind)) continue;
        const fs::path path = profile.File(kind);
        bool found = false;
        if (const std::error_code ec = RemoveFile(path, &found)) {
            failed = true;
            errors.push_back(ec);
        }
        any = any || found;
        // A temporary file a crash left behind while writing goes too.
        const fs::path temp = TemporaryFileFor(path);
        if (!IsLink(temp)) RemoveFile(temp);
    }
    return any && !failed;
}

// Removes one setting; fails silently when it is not there.
bool DeleteSetting(SettingsStore& settings, const std::string& section, const std::string& key) {
    if (settings.GetSetting(AppName, section, key, kAbsent) == kAbsent) return false;
    settings.DeleteSetting(AppName, section, key);
    return true;
}

// Removes an entry in a place shared with another meaning only when its
// value is the `meaning` one.
void DeleteIfItIs(SettingsStore& settings, const Place& p, Meaning meaning) {
    const std::string v = settings.GetSetting(AppName, p.section, p.key, kAbsent);
    if (v != kAbsent && ValueIs(p, meaning, v)) settings.DeleteSetting(AppName, p.section, p.key);
}

}  // namespace

UserDeletion PlayerProfile::Delete(const std::string& currentUser, bool recordedGames) {
    UserDeletion result;
    if (name_ == currentUser) {
        result.outcome = UserDeletion::CurrentUser;
        return result;
    }
    // Only a name the dialog accepts can name files and keys, so nothing
    // outside the players' folder and nobody else's entry is ever touched.
    int failures = 5;
    if (Named()) {
        failures = 0;
        failures += !DeleteFiles(*this, recordedGames, result.errors);
        failures += !DeleteSetting(settings_, SpeedSection, name_ + DiceSpeedSuffix);
        failures += !DeleteSetting(settings_, SpeedSection, name_ + OtherSpeedSuffix);
        failures += !DeleteSetting(settings_, SpeedSection, name_ + PiecesSpeedSuffix);
        failures += !DeleteSetting(settings_, ThreeDSection, name_);
        // Everything else goes too; none of it makes a name known.
        DeleteIfItIs(settings_, {SpeedSection, name_}, Meaning::SingleSpeed);
        for (const OwnSetting* s : kOwnSettings) {
            DeleteSetting(settings_, ProfileSection, name_ + "." + s->name);
            if (s->meaning == Meaning::None) continue;
            if (s == &kToolbar && !IsStoreSectionName(name_)) continue;
            DeleteIfItIs(settings_, OldPlace(*s, name_), s->meaning);
        }
        if (!IsStoreSectionName(name_)) DeleteSetting(settings_, name_, ToolbarKey);
    }
    result.outcome = failures == 5 ? UserDeletion::NotKnown : UserDeletion::Deleted;
    return result;
}

}  // namespace lodrin
