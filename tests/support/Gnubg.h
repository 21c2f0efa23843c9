// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNU Backgammon as the tests use it, when it is installed: a match file
// imported with "import mat" and exported again with "export match mat", so
// that a test can compare what it read with what was written.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace lodrin::test
