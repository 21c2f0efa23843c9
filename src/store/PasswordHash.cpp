// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PasswordHash.h"

#include <sodium.h>

namespace lodrin {

namespace {

// Interactive limits: a fraction of a second and 64 MiB a check, which
// makes every guess at a stolen settings file just as costly.
bool Ready() { return sodium_init() >= 0; }

}  // namespace

std::optional<std::string> HashPassword(const std::string& password) {
    if (!Ready()) return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordMatchesHash(const std::string& password, const std::string& hash) {
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !Ready()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace lodrin
