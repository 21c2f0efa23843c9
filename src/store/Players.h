#pragma once
// The players: the last player's name in "LastPlayer.TXT" and the command
// that deletes another user's files and settings.

#include <filesystem>
#include <string>

namespace lodrin {

struct Env;

// The first line of "LastPlayer.TXT" without its leading spaces; empty when
// the file is missing or unreadable.
std::string ReadLastPlayer(const std::filesystem::path& folder);

// "&Delete user": asks "Delete which user?" and removes that user's five
// files and four settings; the current user cannot be deleted.
void DeleteUser(Env& ctx);
// The five deletion steps for a name already chosen, with their messages.
void DeleteUserNamed(Env& ctx, const std::string& name);

// AskUserName and SaveLastPlayer, the start-up steps, are declared in
// store/StartupSteps.h.

}  // namespace lodrin
