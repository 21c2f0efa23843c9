// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/UserData.h"

#include <cstdlib>

#include "display/BoardLook.h"
#include "flow/AnalysisKeeper.h"
#include "flow/Context.h"
#include "flow/Opponent.h"
#include "flow/PlayerLock.h"
#include "flow/Preferences.h"
#include "flow/Record.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/KeptTurn.h"
#include "store/Players.h"
#include "store/Scores.h"
#include "store/SuspendedGame.h"
#include "store/UserFiles.h"
#include "store/UserSettings.h"
#include "ui/Form.h"
#include "ui/MainWindow.h"
#include "ui/frmUName.h"

namespace lodrin {

PlayerProfile UserProfile(Context& ctx) {
    // The profile is built afresh for whatever name g.UserName holds at the call, so the user must
    // be settled before anything is read or written through it.
    return PlayerProfile(ctx.dataFolder, ctx.settings, ctx.g.UserName);
}

bool LoadColours(Context& ctx) {
    return ReadColours(ctx.dataFolder, ctx.g.UserName, ctx.look.Colours);
}

void AskUserName(Context& ctx) {
    frmUName dialog(ctx.platform, KnownUsers(ctx.dataFolder), ReadLastPlayer(ctx.dataFolder));
    // The form is loaded by hand before it is shown, and its result is read only after the modal
    // call has returned.
    dialog.Form_Load();
    ctx.platform.ShowModal(dialog);
    ctx.g.UserName = dialog.Result();
}

void SaveLastPlayer(Context& ctx) {
    // The writer returns the path it could not write, or nothing on success. A failure is only
    // reported, and play goes on.
    if (const auto failed = WriteLastPlayer(ctx.dataFolder, ctx.g.UserName))
        ctx.platform.MessageBox("Couldn't write Player info to " + failed->string(), AppName,
                                MsgIcon::Error, MsgButtons::OK);
}

void DeleteUser(Context& ctx) {
    frmUName dialog(ctx.platform, KnownUsers(ctx.dataFolder), ReadLastPlayer(ctx.dataFolder));
    // The dialog is the one that asks for the player's name, with its label changed for this use.
    dialog.Label1.SetText("Delete which user?");
    dialog.Form_Load();
    ctx.platform.ShowModal(dialog);
    const std::string name = dialog.Result();
    // An empty name means no user was chosen, so nothing is deleted and no message is shown.
    if (name.empty()) return;
    DeleteUserNamed(ctx, name);
}

std::string RecordedGamesQuestion(const std::string& name, std::size_t games) {
    // One game gives "the 1 recorded game of", three give "the 3 recorded games of".
    return "Delete the " + std::to_string(games) + " recorded game" + (games == 1 ? "" : "s") +
           " of " + name + " too?";
}

void DeleteUserNamed(Context& ctx, const std::string& name) {
    // Another copy playing as that user keeps their files: it would write
    // them again. The lock is held while the files go, and its file with it.
    OtherPlayerLock lock;
    // Only another user's valid name is locked. The current user's name, or one that is not valid,
    // goes on without a lock to profile.Delete, whose outcome selects the message at the end. The
    // lock is declared outside this block so that it lasts until the function returns.
    if (name != ctx.g.UserName && !name.empty() && IsValidUserName(name)) {
        lock = LockForDeletion(ctx, name);
        if (lock.refused) return;
    }
    // This profile is the named user's, unlike the one UserProfile gives, which belongs to the
    // player now playing.
    PlayerProfile profile(ctx.dataFolder, ctx.settings, name);
    // The recorded games go only when the player who deletes says so.
    bool withGames = true;
    if (name != ctx.g.UserName && IsValidUserName(name)) {
        // The question is put only when there is something to lose. Without recorded games
        // withGames stays true and no box appears.
        if (const std::size_t games = profile.RecordedGames(); games > 0)
            withGames =
                ctx.platform.MessageBox(RecordedGamesQuestion(name, games), AppName,
                                        MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
    // Nothing of the player's is analysed while the files go.
    if (ctx.analysis) ctx.analysis->Forget(profile.File(PlayerFileKind::Analysis));
    // The current user's name is passed along so that the deletion can be refused when the two are
    // the same, which comes back as the CurrentUser outcome.
    const UserDeletion done = profile.Delete(ctx.g.UserName, withGames);
    // Errors and outcome are reported separately: each error has its own box, and the message for
    // the outcome follows them.
    for (const std::error_code& ec : done.errors)
        ctx.platform.MessageBox("An error (#" + std::to_string(ec.value()) +
                                    ") occurred while deleting user '" + name + "' (" +
                                    ec.message() + "). Contact the author for assistance.",
                                AppName, MsgIcon::Error, MsgButtons::OK);
    switch (done.outcome) {
        case UserDeletion::CurrentUser:
            ctx.platform.MessageBox("Cannot delete the current user!", AppName, MsgIcon::Error,
                                    MsgButtons::OK);
            break;
        case UserDeletion::NotKnown:
            ctx.platform.MessageBox("'" + name + "' is not a known user.", AppName, MsgIcon::Error,
                                    MsgButtons::OK);
            break;
        case UserDeletion::Deleted:
            ctx.platform.MessageBox("Successfully deleted user '" + name + ".'", AppName,
                                    MsgIcon::Information, MsgButtons::OK);
            break;
    }
}

void ShowScoresAtStart(Context& ctx) {
    // The totals of the user's default level.
    const Level level = UserProfile(ctx).ReadLevel();
    // At start-up the level comes from the profile, while DisplayScores uses the level of the game
    // in play. The two can show different totals for the same user.
    const Scores s = ReadScores(ctx.dataFolder, ctx.g.UserName, level);
    const MsgAnswer a = ctx.platform.MessageBox(TotalsText(s) + "\n\nShall we play?", AppName,
                                                MsgIcon::Question, MsgButtons::YesNo);
    // Only No ends the program; any other answer carries on into the game.
    if (a == MsgAnswer::No) ctx.platform.EndProgram();
}

void DisplayScores(Context& ctx) {
    const Scores s = ReadScores(ctx.dataFolder, ctx.g.UserName, ctx.g.Level);
    ctx.platform.MessageBox(TotalsText(s), "Scores", MsgIcon::Information, MsgButtons::OK);
}

void ResetScores(Context& ctx) {
    // A true result means the write failed. Resetting writes a default Scores over the totals for
    // the level in play, the only level passed here.
    if (WriteScores(ctx.dataFolder, ctx.g.UserName, Scores{}, ctx.g.Level)) {
        ctx.platform.MessageBox(
            "Failed to reset scores. Please contact the author  as outlined in the user manual "
            "for assistance.",
            AppName, MsgIcon::Error, MsgButtons::OK);
        return;
    }
    ctx.platform.MessageBox("Scores for '" + ctx.g.UserName + "' reset!", AppName,
                            MsgIcon::Information, MsgButtons::OK);
}

void LoadSpeeds(Context& ctx) {
    // The three speeds are copied into the game state, where the pauses read them: RollDice waits
    // SpeedDice x 30 ms a frame, so a SpeedDice of 2 gives 60 ms.
    const Speeds s = UserProfile(ctx).ReadSpeeds();
    ctx.g.SpeedDice = s.dice;
    ctx.g.SpeedOther = s.other;
    ctx.g.SpeedPieces = s.pieces;
}

void SaveSpeeds(Context& ctx) {
    // The values are matched by position, so their order here must follow that of Speeds: dice,
    // other, pieces.
    UserProfile(ctx).WriteSpeeds(Speeds{ctx.g.SpeedDice, ctx.g.SpeedOther, ctx.g.SpeedPieces});
}

void CheckSuspendedGame(Context& ctx) {
    // StartGame branches on this flag, resuming when it is set and making an opening roll when it
    // is not, and clears it afterwards.
    ctx.g.SuspendedGameExists = SuspendedGameExists(ctx.dataFolder, ctx.g.UserName);
}

void ResumeSuspendedGame(Context& ctx) {
    GameState& g = ctx.g;
    // The new game is set up first, so that whatever the file does not supply already has its
    // starting value.
    SetUpNewGame(g);
    ctx.platform.MessageBox("Let's resume the game you suspended.", AppName, MsgIcon::None,
                            MsgButtons::OK);
    // A file that does not hold a playable game is kept for the user and the
    // game starts from the starting position.
    // The turn a session's end kept beside it, read while the game's bytes
    // are there to check it against.
    std::optional<KeptTurn> kept = TakeKeptTurn(ctx.dataFolder, g.UserName);
    const TakenSuspendedGame taken = TakeSuspendedGame(ctx.dataFolder, g.UserName, g.Board);
    // A kept turn makes sense only on the board it was kept with, so it is dropped when no game
    // could be taken. StartGame takes it out of the marks, and begins an ordinary human turn if
    // there is none.
    ctx.marks.resuming = taken.game ? kept : std::nullopt;
    if (const auto& s = taken.game) {
        g.Board = s->board;
        g.CubeValue = s->cubeValue;
        g.CubeOwner = s->cubeOwner;
        // The file may lack this setting; g.DoublingEnabled then stays as it is.
        if (s->doublingEnabled) g.DoublingEnabled = *s->doublingEnabled;
    }
    // The level the game was suspended at; Standard for older games, and
    // when the Expert's weights cannot be used.
    PlayerProfile profile = UserProfile(ctx);
    g.Level = profile.ReadSuspendedLevel();
    if (!ctx.expert) g.Level = Level::Standard;
    // The stored level belongs to the suspended file: while the file is still there its level is
    // kept too, and it is cleared only once the file is gone.
    if (taken.removed) profile.ClearSuspendedLevel();
    // The caption is refreshed only now, after the level has its final value.
    ShowCaption(ctx);
    if (!taken.game || !taken.removed)
        ctx.platform.MessageBox("Unable to read suspended game!", AppName, MsgIcon::Error,
                                MsgButtons::OK);
}

bool SaveConfig(Context& ctx) {
    if (const auto failed = WriteColours(ctx.dataFolder, ctx.g.UserName, ctx.look.Colours)) {
        ctx.platform.MessageBox("Could not write to " + failed->string() + ".", AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return false;
    }
    return true;
}

void LoadDefaults(Context& ctx) {
    // This is a reference to an optional, so assigning to it changes the preferences themselves.
    // While it is empty, no defaults have been loaded for the player.
    auto& loaded = ctx.preferences.loaded;
    if (auto c = ReadDefaults(ctx.dataFolder, ctx.g.UserName, loaded.value_or(PreferenceChoices{})))
        loaded = *c;
    // The default level lives in the settings store, beside the file.
    const Level level = UserProfile(ctx).ReadLevel();
    // Standard with no defaults loaded needs no entry, so loaded stays empty. Any other level
    // needs somewhere to be held: with Expert stored and no file, a default set of choices is made
    // and its Opponent set to Expert. When a file was read, the stored level replaces its
    // Opponent.
    if (level != Level::Standard || loaded) {
        if (!loaded) loaded = PreferenceChoices{};
        loaded->Opponent = level;
    }
}

bool SaveDefaults(Context& ctx, const PreferenceChoices& choices) {
    // The level goes to the settings store and the choices to the file, the same two places
    // LoadDefaults reads.
    UserProfile(ctx).WriteLevel(choices.Opponent);
    if (const auto failed = WriteDefaults(ctx.dataFolder, ctx.g.UserName, choices)) {
        ctx.platform.MessageBox("Couldn't write default info to " + failed->string(), AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return false;
    }
    ctx.platform.MessageBox("Selected preferences saved as your defaults.", AppName,
                            MsgIcon::Information, MsgButtons::OK);
    return true;
}

void LoadThreeD(Context& ctx) {
    SetPieceStyle(ctx.look, UserProfile(ctx).ReadThreeD());
    // The tick is taken from the look after the style is set, so the menu shows the style in use.
    ctx.main.mnuThreeD.SetChecked(ctx.look.ThreeDPieces);
}

void SaveThreeDAndEnd(Context& ctx) {
    UserProfile(ctx).WriteThreeD(ctx.look.ThreeDPieces);
    ctx.platform.EndProgram();
    std::abort();  // EndProgram never returns
}

void SaveSuspendedGame(Context& ctx, const std::function<void()>& closeLog) {
    // The log is closed before the game is written; an empty function means there is none to
    // close.
    if (closeLog) closeLog();
    if (const auto failed = WriteSuspendedGame(ctx.dataFolder, ctx.g)) {
        ctx.platform.MessageBox("Could not write to " + failed->string() + ".", AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return;
    }
    // ResumeSuspendedGame reads this level back. It and the record of the suspension have to be
    // written before the last call, which ends the program and does not return.
    UserProfile(ctx).WriteSuspendedLevel(ctx.g.Level);
    RecordSuspension(ctx);
    SaveThreeDAndEnd(ctx);
}

}  // namespace lodrin
