// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page and the manual name the files the program has: every
// file of a player's, the program's files, and the manual's own pictures;
// and the commands of the menus with their keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "flow/ProgramFiles.h"
#include "store/PlayerProfile.h"
#include "store/UserFiles.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(LODRIN_SOURCE_FOLDER) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of one section (".SH NAME") of a manual page.
std::string ManSection(const std::string& page, const std::string& name) {
    std::istringstream in(page);
    std::string line, out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inside = line == ".SH " + name;
            continue;
        }
        if (inside) out += line + "\n";
    }
    return out;
}

// How often each match of `pattern` (its first group) occurs in `text`.
std::map<std::string, int> Matches(const std::string& text, const std::string& pattern) {
    std::map<std::string, int> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        ++found[(*it)[1].str()];
    return found;
}

std::set<std::string> PlayerFiles() {
    std::set<std::string> names = {LastPlayerFile};
    for (const PlayerFileKind kind : AllPlayerFileKinds)
        names.insert(std::string("NAME") + PlayerFileExtension(kind));
    // The lock of the copy playing as the player lies beside them.
    names.insert(PlayerLockFile("", "NAME").string());
    return names;
}

// A menu item's caption as the manual writes it: without its mnemonic.
std::string Plain(const std::string& caption) {
    std::string out;
    for (char c : caption)
        if (c != '&') out += c;
    return out;
}

// The manual's table of all commands has a row for every item of the menus
// ("Game › Moves"), with the item's key in that row; the manual page names
// every key. The development items, hidden until their password is given,
// are left out of both.
TEST(Documents, TheManualListsEveryMenuItemAndEveryKey) {
    const std::string manual = ReadSource("assets/UserMan.html");
    const auto start = manual.find("<h2 id=\"menus\">");
    ASSERT_NE(start, std::string::npos);
    const std::string table = manual.substr(start, manual.find("</table>", start) - start);
    const std::string page = ReadSource("docs/man/lodrin.6");
    frmMain main;
    int items = 0;
    for (const Control* c : main.Controls()) {
        const Control* menu = c->Parent();
        if (c->Kind() != ControlKind::Menu || !menu || menu->Parent() || !frmMain::CommandOf(*c))
            continue;
        ++items;
        const std::string row = "<tr><td>" + Plain(menu->Text()) + " › " + Plain(c->Text());
        const auto at = table.find(row);
        EXPECT_NE(at, std::string::npos) << row;
        if (c->Shortcut.empty() || at == std::string::npos) continue;
        const std::string key = c->Shortcut;
        const std::string kbd = "<kbd>" + key.substr(0, key.find('+')) + "</kbd>+<kbd>" +
                                key.substr(key.find('+') + 1) + "</kbd>";
        const std::string rowText = table.substr(at, table.find("</tr>", at) - at);
        EXPECT_NE(rowText.find(kbd), std::string::npos) << row << " " << key;
        EXPECT_NE(page.find("(" + key + ")"), std::string::npos) << "lodrin.6: " << key;
    }
    EXPECT_GT(items, 20);
}

TEST(Documents, TheManualPageNamesEveryFileOfAPlayersOnce) {
    const std::string files = ManSection(ReadSource("docs/man/lodrin.6"), "FILES");
    ASSERT_FALSE(files.empty());
    // Each file is an item of its own: ".I NAME.SCR" after ".TP".
    const auto items = Matches(files, R"(\.TP\n\.I ((?:NAME\.[A-Z]+)|[A-Za-z]+\.TXT)\n)");
    std::set<std::string> listed;
    for (const auto& [name, count] : items) {
        EXPECT_EQ(count, 1) << name;
        listed.insert(name);
    }
    EXPECT_EQ(listed, PlayerFiles());
}

TEST(Documents, TheManualNamesEveryFileOfAPlayers) {
    const std::string manual = ReadSource("assets/UserMan.html");
    const auto start = manual.find("<h2 id=\"files\">");
    ASSERT_NE(start, std::string::npos);
    const std::string section = manual.substr(start, manual.find("<h2", start + 1) - start);
    const auto named = Matches(section, R"(<code>((?:NAME\.[A-Z]+)|[A-Za-z]+\.TXT)</code>)");
    std::set<std::string> listed;
    for (const auto& [name, count] : named) listed.insert(name);
    EXPECT_EQ(listed, PlayerFiles());
}

TEST(Documents, EveryPictureOfTheManualIsAProgramFileAndEachIsShown) {
    const std::string manual = ReadSource("assets/UserMan.html");
    const auto shown = Matches(manual, R"re(<img src="([^"]+)")re");
    std::set<std::string> pictures;
    for (const ProgramFile& file : ProgramFiles())
        if (std::string(file.name).rfind("manual-", 0) == 0) {
            EXPECT_TRUE(file.picture) << file.name;
            pictures.insert(file.name);
        }
    std::set<std::string> inManual;
    for (const auto& [name, count] : shown) inManual.insert(name);
    EXPECT_EQ(inManual, pictures);
    EXPECT_FALSE(pictures.empty());
}

TEST(Documents, TheProgramsFilesAreNamedOnce) {
    std::set<std::string> names;
    for (const ProgramFile& file : ProgramFiles())
        EXPECT_TRUE(names.insert(file.name).second) << file.name;
}

}  // namespace
}  // namespace lodrin
