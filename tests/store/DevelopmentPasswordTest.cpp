// SPDX-License-Identifier: GPL-3.0-or-later
// The development password: kept only as a salted slow hash, compared
// exactly, and refused unless it is six to sixty-four letters.

#include <gtest/gtest.h>

#include <string>

#include "store/DevelopmentPassword.h"
#include "support/Fakes.h"

namespace lodrin::test {
namespace {

TEST(DevelopmentPassword, NoneSetMatchesNothing) {
    FakeSettings settings;
    EXPECT_FALSE(DevelopmentPasswordSet(settings));
    // The empty text and the bare start of a hash are tried too, so that a missing setting cannot
    // pass as equal to either.
    for (const char* typed : {"", "plumex", "$argon2id$"})
        EXPECT_FALSE(DevelopmentPasswordMatches(settings, typed)) << typed;
}

TEST(DevelopmentPassword, OnlyTheExactPasswordMatches) {
    FakeSettings settings;
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    EXPECT_TRUE(DevelopmentPasswordSet(settings));
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "plumex"));
    // Each of these differs in one way: letter case, a space at either end, one letter fewer or
    // more, or nothing typed.
    for (const char* typed : {"PLUMEX", "Plumex", "plumex ", " plumex", "plume", "plumexx", ""})
        EXPECT_FALSE(DevelopmentPasswordMatches(settings, typed)) << '"' << typed << '"';
}

TEST(DevelopmentPassword, TheStoreHoldsASaltedHashNeverThePassword) {
    FakeSettings settings;
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    ASSERT_EQ(settings.values.size(), 1u);
    const std::string first = settings.Get("Development", "PasswordHash");
    // Argon2id at the interactive cost: 64 MiB of memory (m in KiB), two
    // passes, one lane.
    EXPECT_EQ(first.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << first;
    EXPECT_EQ(first.find("plumex"), std::string::npos);
    EXPECT_GT(settings.flushes, 0);

    // The same password again: a new salt, a new text, still a match.
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    EXPECT_NE(settings.Get("Development", "PasswordHash"), first);
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "plumex"));

    // A stored text that is no hash matches nothing, not even itself.
    settings.SaveSetting("Lodrin", "Development", "PasswordHash", "plumex");
    EXPECT_FALSE(DevelopmentPasswordMatches(settings, "plumex"));
}

TEST(DevelopmentPassword, ClearingMakesItUnset) {
    FakeSettings settings;
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    ClearDevelopmentPassword(settings);
    EXPECT_FALSE(DevelopmentPasswordSet(settings));
    EXPECT_FALSE(DevelopmentPasswordMatches(settings, "plumex"));
    // Clearing removes the entry itself; an empty value left in its place would fail here.
    EXPECT_TRUE(settings.values.empty());
}

TEST(DevelopmentPassword, OnlySixToSixtyFourLettersAreTaken) {
    for (const std::string& good :
         {std::string("plumex"), std::string("PlumEx"), std::string(64, 'z')})
        EXPECT_FALSE(DevelopmentPasswordRefusal(good)) << good;
    for (const std::string& bad :
         {std::string(), std::string("plume"), std::string(65, 'z'), std::string("plum3x"),
          std::string("plum ex"), std::string("plumex\n"), std::string("pl\xc3\xbcmex")})
        EXPECT_TRUE(DevelopmentPasswordRefusal(bad)) << bad;
    // The characters between the capitals and the small letters, and the
    // two just outside them.
    for (const char c : {'[', '\\', ']', '^', '_', '`', '@', '{'}) {
        const std::string bad = std::string("plume") + c;
        EXPECT_TRUE(DevelopmentPasswordRefusal(bad)) << bad;
    }
}

}  // namespace
}  // namespace lodrin::test
