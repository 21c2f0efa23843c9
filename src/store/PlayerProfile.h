// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's profile: the names of every file of the player in the players'
// folder and every entry of theirs in the settings store, with their reading
// and writing, the move of entries from where older versions kept them, and
// the deletion of the player. Nothing outside the store builds a player's
// path or key: the flow asks a profile.
//
// The speeds, the 3-D switch and the toolbar layout keep the places and
// texts they have always had. The program's own settings of a player (the
// board size, the sound and point-number switches, the levels) live in one
// section of their own, "Players", keyed by the name and the setting
// ("Ann.BoardSize"); the toolbar layout of a player whose name is one of the
// store's sections moves there too ("Speed.Toolbar1"), so no name reaches
// another player's entry. An entry found in its older place is moved the
// first time it is read, unless the value there is another player's.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/Level.h"
#include "game/MatchScore.h"

namespace lodrin {

class SettingsStore;

// Every file a player can have: the name followed by the kind's extension.
enum class PlayerFileKind {
    Scores,        // ".SCR", the totals against the Standard level
    ExpertScores,  // ".EXS", the totals against the Expert (not ".SCR": the
                   // user list reads every such file as a user)
    Suspended,     // ".BGS"
    KeptTurn,      // ".BGT", beside the suspended game: the turn under way
                   // when the desktop session ended (store/KeptTurn.h)
    Defaults,      // ".DEF"
    Colours,       // ".BGC"
    Log,           // ".LOG", the evaluation log
    Record,        // ".REC", the record of every game
    Archive,       // ".ARC", the record's oldest games
    MoveMarker,    // ".MOV", there while the oldest games move to the archive
    Analysis,      // ".ANL", the kept analyses of the games (store/KeptAnalysis.h)
};
inline constexpr std::array<PlayerFileKind, 11> AllPlayerFileKinds = {
    PlayerFileKind::Scores,     PlayerFileKind::ExpertScores, PlayerFileKind::Suspended,
    PlayerFileKind::KeptTurn,   PlayerFileKind::Defaults,     PlayerFileKind::Colours,
    PlayerFileKind::Log,        PlayerFileKind::Record,       PlayerFileKind::Archive,
    PlayerFileKind::MoveMarker, PlayerFileKind::Analysis};
// The files of the recorded games, which go with a player only when asked.
constexpr bool IsRecordedGamesFile(PlayerFileKind kind) {
    return kind == PlayerFileKind::Record || kind == PlayerFileKind::Archive ||
           kind == PlayerFileKind::MoveMarker;
}

// ".SCR", ".BGS", ...
const char* PlayerFileExtension(PlayerFileKind kind);
// The player's file of a kind in the players' folder. The store's file
// modules, which take a folder and a name, build their paths here.
std::filesystem::path PlayerFile(const std::filesystem::path& folder, const std::string& name,
                                 PlayerFileKind kind);
// The player's lock file, which a copy of the program holds while it plays
// as the player (platform/PlayerLocks.h): "NAME.LCK". No pattern of the
// player files matches it, so it never makes a user of its own, and it is
// no file of the player's to move or delete: its holder removes it.
std::filesystem::path PlayerLockFile(const std::filesystem::path& folder, const std::string& name);
// The scores file of the totals against a level.
PlayerFileKind ScoresKind(Level level);

// Whether a player of this name keeps the toolbar layout in the profile's
// section: the name is one of the store's sections, in any letter case.
bool IsStoreSectionName(const std::string& name);

// A speed from the store: a decimal 1 to 10, anything else counts as 5.
std::int16_t ParseSpeed(const std::string& text);

// The three delays of the speed dialog, 1 to 10 each.
struct Speeds {
    std::int16_t dice = 5;
    std::int16_t other = 5;
    std::int16_t pieces = 5;
    bool operator==(const Speeds&) const = default;
};

// What deleting a user did: refused for the current user, nothing found
// under the name, or something deleted; with every file that could not be
// deleted, in the order they were met.
struct UserDeletion {
    enum Outcome { CurrentUser, NotKnown, Deleted } outcome = NotKnown;
    std::vector<std::error_code> errors;
};

// A match under way: the score before its next game and the level it is
// played against.
struct MatchInPlay {
    MatchScore score;
    Level level = Level::Standard;
    bool operator==(const MatchInPlay&) const = default;
};

// The matches a player finished against a level at a length.
struct MatchTotal {
    Level level = Level::Standard;
    int length = 0;
    int won = 0;
    int lost = 0;
    bool operator==(const MatchTotal&) const = default;
};

// The text a match is kept as ("5 2 3 - Expert": the length, the human's and
// the computer's score, C for the Crawford game or -, the level), and its
// reading, which refuses a length not on offer, a score outside the match or
// a Crawford game that does not fit the score.
std::string MatchText(const MatchInPlay& match);
std::optional<MatchInPlay> ParseMatch(const std::string& text);

class PlayerProfile {
public:
    PlayerProfile(std::filesystem::path folder, SettingsStore& settings, std::string name);

    const std::string& Name() const { return name_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File(PlayerFileKind kind) const;

    // The three speeds; with none stored yet, the older single speed
    // (removed and stored the new way) or 5 for all three.
    Speeds ReadSpeeds();
    void WriteSpeeds(Speeds speeds);
    // The 3-D switch: only "False" switches 3-D pieces off. The write also
    // writes the store out.
    bool ReadThreeD();
    void WriteThreeD(bool threeD);
    // The default level and the level of the suspended game: Standard when
    // none is stored, as for every player and game from before the levels.
    Level ReadLevel();
    void WriteLevel(Level level);
    Level ReadSuspendedLevel();
    void WriteSuspendedLevel(Level level);
    void ClearSuspendedLevel();
    // The board size in percent as stored; nullopt when none is, or it is
    // no whole number.
    std::optional<int> ReadBoardSize();
    void WriteBoardSize(int percent);
    // The sounds play unless "False" is stored.
    bool ReadSound();
    void WriteSound(bool on);
    // The point numbers show only when "True" is stored.
    bool ReadPointNumbers();
    void WritePointNumbers(bool on);
    // The human's played dice are dimmed only when "True" is stored.
    bool ReadDimUsedDice();
    void WriteDimUsedDice(bool on);
    // The tutor judges the player's moves and cube decisions only when
    // "True" is stored.
    bool ReadTutor();
    void WriteTutor(bool on);
    // The folder the player last exported games to, empty when none is
    // stored.
    std::string ReadExportFolder();
    void WriteExportFolder(const std::string& folder);
    // The match under way, nullopt in money play (or when what is stored
    // makes no match); written after every game of the match and cleared
    // when it ends.
    std::optional<MatchInPlay> ReadMatch();
    void WriteMatch(const MatchInPlay& match);
    void ClearMatch();
    // The finished matches, by level and then length; the one of the match
    // just ended gains a win or a loss.
    std::vector<MatchTotal> ReadMatchTotals();
    void AddMatchResult(Level level, int length, bool humanWon);
    // The toolbar's layout text as stored, empty when none is.
    std::string ReadToolbarLayout();
    void WriteToolbarLayout(const std::string& layout);

    // The games of the record and its archive, as the history lists them.
    std::size_t RecordedGames() const;
    // Deletes the player: the files (with the temporary files a crash left),
    // the three speeds and the 3-D switch, each counted as a step of its
    // own, then everything else of the player's in the store. The record and
    // its archive go only with `recordedGames`. Refused for `currentUser`
    // and for a name the name rule refuses. Nothing of another player's is
    // touched.
    UserDeletion Delete(const std::string& currentUser, bool recordedGames);

private:
    std::string Get(const char* section, const std::string& key, const std::string& fallback);
    std::string GetOwn(const char* setting, const std::string& fallback);
    void PutOwn(const char* setting, const std::string& value);
    bool Named() const;

    std::filesystem::path folder_;
    SettingsStore& settings_;
    std::string name_;
};

}  // namespace lodrin
