// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNU Backgammon as the tests use it, when it is installed: a match file
// imported with "import mat" and exported again with "export match mat", so
// that a test can compare what it read with what was written.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace lodrin::test {

// The program: LODRIN_GNUBG names it, else the usual places are tried;
// empty when there is none.
inline std::string FindGnubg() {
    if (const char* named = std::getenv("LODRIN_GNUBG")) return named;
    for (const char* p : {"/usr/games/gnubg", "/usr/bin/gnubg", "/usr/local/bin/gnubg"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

inline constexpr const char* NoGnubg =
    "GNU Backgammon is not installed (apt-get install gnubg): the import of the exported match "
    "is not checked";

struct GnubgImport {
    bool ran = false;      // the program ran and wrote its export
    std::string exported;  // its own .mat of what it imported
    std::string log;       // what it said
};

// Imports `mat` (with the Jacoby rule off, as the games were played) in a
// scratch folder under `folder`.
inline GnubgImport GnubgRoundTrip(const std::string& gnubg, const std::filesystem::path& folder,
                                  const std::string& mat) {
    namespace fs = std::filesystem;
    const fs::path in = folder / "gnubg-in.mat";
    const fs::path out = folder / "gnubg-out.mat";
    const fs::path prefs = folder / "gnubg-prefs";
    const fs::path commands = folder / "gnubg-commands";
    const fs::path log = folder / "gnubg-log";
    fs::create_directories(prefs);
    std::ofstream(in, std::ios::binary) << mat;
    std::ofstream(commands, std::ios::binary) << "set jacoby off\nimport mat " << in.string()
                                              << "\nexport match mat " << out.string() << "\n";
    const std::string command = "'" + gnubg + "' -t -q -r -s '" + prefs.string() + "' -c '" +
                                commands.string() + "' > '" + log.string() + "' 2>&1";
    GnubgImport r;
    const int status = std::system(command.c_str());
    auto read = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    r.log = read(log);
    r.ran = status == 0 && fs::exists(out);
    if (r.ran) r.exported = read(out);
    return r;
}

// A match as GNU Backgammon's own reading of it gives it: its length and,
// for each game, the scores before it (X is the match file's left column),
// whether it is the Crawford game, the winner's column and the points won.
struct GnubgGame {
    int scores[2] = {0, 0};
    bool crawford = false;
    int winner = -1;  // 0 the left column, 1 the right; -1 none
    int points = 0;
};
struct GnubgMatch {
    bool ran = false;
    int length = -1;
    std::vector<GnubgGame> games;
    std::string log;
};

// Imports `mat` in a scratch folder under `folder` and reads the match back
// through GNU Backgammon's Python.
inline GnubgMatch GnubgReadMatch(const std::string& gnubg, const std::filesystem::path& folder,
                                 const std::string& mat) {
    namespace fs = std::filesystem;
    const fs::path in = folder / "gnubg-read.mat";
    const fs::path script = folder / "gnubg-read.py";
    const fs::path out = folder / "gnubg-read.txt";
    const fs::path prefs = folder / "gnubg-prefs";
    const fs::path log = folder / "gnubg-read-log";
    fs::create_directories(prefs);
    std::ofstream(in, std::ios::binary) << mat;
    std::ofstream(script, std::ios::binary)
        << "import gnubg\n"
           "gnubg.command('set jacoby off')\n"
           "gnubg.command('import mat "
        << in.string()
        << "')\n"
           "m = gnubg.match(0, 0, 0, 0)\n"
           "with open('"
        << out.string()
        << "', 'w') as f:\n"
           "    f.write('length %d\\n' % m['match-info']['match-length'])\n"
           "    for g in m['games']:\n"
           "        i = g['info']\n"
           "        f.write('game %d %d %d %d %d\\n' % (i['score-X'], i['score-O'],\n"
           "                1 if i.get('crawford') else 0,\n"
           "                {'X': 0, 'O': 1}.get(i.get('winner'), -1), i.get('points-won', 0)))\n";
    const std::string command = "'" + gnubg + "' -t -q -r -s '" + prefs.string() + "' -p '" +
                                script.string() + "' > '" + log.string() + "' 2>&1";
    GnubgMatch r;
    const int status = std::system(command.c_str());
    std::ifstream logFile(log, std::ios::binary);
    r.log.assign(std::istreambuf_iterator<char>(logFile), {});
    std::ifstream f(out);
    if (status != 0 || !f) return r;
    r.ran = true;
    std::string word;
    while (f >> word) {
        if (word == "length") {
            f >> r.length;
        } else if (word == "game") {
            GnubgGame g;
            int crawford = 0;
            f >> g.scores[0] >> g.scores[1] >> crawford >> g.winner >> g.points;
            g.crawford = crawford != 0;
            r.games.push_back(g);
        }
    }
    return r;
}

}  // namespace lodrin::test
