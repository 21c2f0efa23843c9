// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's commands for the contact network:
//   lodrin-engine features [ID]      the contact features of both sides
//   lodrin-engine train-contact ...  the training runner's options, the
//                                    network reading the contact features
//   lodrin-engine sharpen ...        the network trained towards its own
//                                    values one roll ahead (tools/Sharpen)

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lodrin {

// The exit status of the command, or nullopt when `args` names none of
// these commands.
std::optional<int> RunContactCommand(const std::vector<std::string>& args, std::istream& in,
                                     std::ostream& out, std::ostream& err);

}  // namespace lodrin
