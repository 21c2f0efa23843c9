// SPDX-License-Identifier: GPL-3.0-or-later
// The kept analyses' file: its bytes read back, and every damage it takes
// without losing more than the games it touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/KeptAnalysis.h"
#include "store/PlayerProfile.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

KeptGame Game(int i) {
    KeptGame g;
    g.key = 0x1000u + static_cast<std::uint64_t>(i);
    g.judge = 0xABCDEF0123456789ull;
    g.plies = i % 2;
    g.started = "2026-12-20 16:" + std::to_string(10 + i) + ":00";
    g.level = i % 2 ? "Expert" : "Standard";
    g.totals = std::string(static_cast<std::size_t>(40 + i), static_cast<char>('a' + i));
    g.decisions = i == 1 ? std::string()
                         : std::string(static_cast<std::size_t>(100 + i), static_cast<char>(i));
    return g;
}

std::vector<KeptGame> Games(int n) {
    std::vector<KeptGame> games;
    for (int i = 0; i < n; ++i) games.push_back(Game(i));
    return games;
}

// Where each entry of the bytes begins.
std::vector<std::size_t> EntryStarts(const std::string& bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 16; at + 4 <= bytes.size();) {
        starts.push_back(at);
        std::size_t length = 0;
        for (std::size_t i = 0; i < 4; ++i)
            length |= static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i]))
                      << (8 * i);
        at += 4 + length + 8;
    }
    return starts;
}

TEST(KeptAnalysis, ReadsBackWhatItWrote) {
    const std::vector<KeptGame> games = Games(4);
    const std::string bytes = KeptAnalysesBytes(games);
    EXPECT_EQ(bytes.substr(0, 16), std::string("LDRANL\0\0\1\0\0\0\4\0\0\0", 16));
    const KeptAnalyses k = KeptAnalysesFromBytes(bytes);
    EXPECT_FALSE(k.damaged);
    EXPECT_EQ(k.games, games);
    // No games at all is a file of its header.
    EXPECT_EQ(KeptAnalysesBytes({}).size(), 16u);
    EXPECT_TRUE(KeptAnalysesFromBytes(KeptAnalysesBytes({})).games.empty());
    EXPECT_FALSE(KeptAnalysesFromBytes(KeptAnalysesBytes({})).damaged);
}

// A file cut short anywhere keeps the whole games before the cut, and says
// it was damaged; a byte changed anywhere inside one game's entry loses
// that game alone.
TEST(KeptAnalysis, DamageLosesOnlyTheGamesItTouches) {
    const std::vector<KeptGame> games = Games(3);
    const std::string bytes = KeptAnalysesBytes(games);
    const std::vector<std::size_t> starts = EntryStarts(bytes);
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const KeptAnalyses k = KeptAnalysesFromBytes(std::string_view(bytes).substr(0, cut));
        std::size_t whole = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
            if (end <= cut) whole = i + 1;
        }
        ASSERT_EQ(k.games.size(), whole) << cut;
        for (std::size_t i = 0; i < whole; ++i) EXPECT_EQ(k.games[i], games[i]) << cut;
        EXPECT_EQ(k.damaged, cut > 0) << cut;
    }
    // Past the length of each entry, every byte is guarded by its sum.
    for (std::size_t at = 16; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        const KeptAnalyses k = KeptAnalysesFromBytes(changed);
        EXPECT_TRUE(k.damaged) << at;
        std::size_t entry = 0;
        while (entry + 1 < starts.size() && starts[entry + 1] <= at) ++entry;
        const bool lengthByte = at < starts[entry] + 4;
        if (lengthByte) {
            // The games before it survive.
            ASSERT_GE(k.games.size(), entry) << at;
            for (std::size_t i = 0; i < entry; ++i) EXPECT_EQ(k.games[i], games[i]) << at;
            continue;
        }
        std::vector<KeptGame> left = games;
        left.erase(left.begin() + static_cast<long>(entry));
        EXPECT_EQ(k.games, left) << at;
    }
}

TEST(KeptAnalysis, AnotherKindOrVersionIsReadAsNone) {
    std::string bytes = KeptAnalysesBytes(Games(2));
    const struct {
        const char* what;
        std::size_t at;
        char value;
    } cases[] = {{"another kind", 0, 'X'},
                 {"a later version", 8, 2},
                 {"version 0", 8, 0},
                 {"more games than it holds", 12, 3}};
    for (const auto& c : cases) {
        std::string changed = bytes;
        changed[c.at] = c.value;
        const KeptAnalyses k = KeptAnalysesFromBytes(changed);
        EXPECT_EQ(k.games.size(), c.at == 12 ? 2u : 0u) << c.what;
        EXPECT_TRUE(k.damaged) << c.what;
    }
}

// Only the newest games keep their decisions; the older keep their totals.
TEST(KeptAnalysis, TheOldestGamesKeepTheirTotalsOnly) {
    std::vector<KeptGame> games;
    for (std::size_t i = 0; i < KeptDecisionsCap + 2; ++i) {
        KeptGame g;
        g.key = i;
        g.totals = std::string(1, 't');
        g.decisions = std::string(1, 'd');
        games.push_back(g);
    }
    const KeptAnalyses k = KeptAnalysesFromBytes(KeptAnalysesBytes(games));
    ASSERT_EQ(k.games.size(), games.size());
    EXPECT_TRUE(k.games[0].decisions.empty());
    EXPECT_TRUE(k.games[1].decisions.empty());
    EXPECT_EQ(k.games[2].decisions, "d");
    EXPECT_EQ(k.games.back().decisions, "d");
    for (const KeptGame& g : k.games) EXPECT_EQ(g.totals, "t");
}

TEST(KeptAnalysis, TheFileWrittenWholeAndEveryFileThatIsNone) {
    StoreRig rig;
    const fs::path file = PlayerFile(rig.folder, rig.user, PlayerFileKind::Analysis);
    EXPECT_EQ(file.filename(), "Ann.ANL");
    // None yet: no games, nothing damaged.
    KeptAnalyses k = ReadKeptAnalyses(file);
    EXPECT_TRUE(k.games.empty());
    EXPECT_FALSE(k.damaged);
    ASSERT_FALSE(WriteKeptAnalyses(file, Games(3)));
    EXPECT_FALSE(fs::exists(TemporaryFileFor(file)));
    k = ReadKeptAnalyses(file);
    EXPECT_FALSE(k.damaged);
    EXPECT_EQ(k.games, Games(3));

    // A link, a folder or garbage in its place is read as damaged and
    // nothing more.
    const fs::path other = rig.folder / "other";
    WriteText(other, "elsewhere");
    fs::remove(file);
    fs::create_symlink(other, file);
    EXPECT_TRUE(ReadKeptAnalyses(file).damaged);
    EXPECT_TRUE(ReadKeptAnalyses(file).games.empty());
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_TRUE(ReadKeptAnalyses(file).damaged);
    fs::remove(file);
    WriteText(file, "not an analysis at all");
    EXPECT_TRUE(ReadKeptAnalyses(file).damaged);
    EXPECT_TRUE(ReadKeptAnalyses(file).games.empty());
}

// A game's key follows every part of its record.
TEST(KeptAnalysis, AGamesKeyIsItsRecord) {
    const GameRecord game = RandomGame(3);
    EXPECT_EQ(GameKey(game), GameKey(RandomGame(3)));
    EXPECT_NE(GameKey(game), GameKey(RandomGame(4)));
    GameRecord later = game;
    later.started = "2026-12-20 16:13:01";
    EXPECT_NE(GameKey(later), GameKey(game));
    GameRecord otherRoll = game;
    for (RecordEvent& e : otherRoll.events)
        if (e.kind == RecordEventKind::Move) {
            std::swap(e.die1, e.die2);
            if (e.die1 != e.die2) break;
        }
    EXPECT_NE(GameKey(otherRoll), GameKey(game));
}

}  // namespace
}  // namespace lodrin::test
