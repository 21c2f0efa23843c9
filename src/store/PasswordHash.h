// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Salted slow password hashes (Argon2id), kept as one self-describing text
// that holds the algorithm, its cost, the random salt and the hash, so that
// a stored hash can be checked without knowing how it was made. The only
// part of the core that reaches outside the standard library.

#include <optional>
#include <string>

namespace lodrin {

// A new hash of `password` with a fresh random salt; nullopt when the
// hashing library cannot work (it could not start, or had no memory).
std::optional<std::string> HashPassword(const std::string& password);

// Whether `password` is the one `hash` was made from. A text that is no
// hash of ours matches nothing.
bool PasswordMatchesHash(const std::string& password, const std::string& hash);

}  // namespace lodrin
