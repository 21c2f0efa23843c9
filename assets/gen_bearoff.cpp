// SPDX-License-Identifier: GPL-3.0-or-later
// Works out the Expert's bear-off table and writes it to the file named on
// the command line (through a temporary file beside it and a rename, so that
// a stopped build leaves no half table).
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "ai/BearoffDb.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lodrin_bearoff FILE\n");
        return 2;
    }
    try {
        const std::string bytes =
            lodrin::engine::BearoffFileBytes(lodrin::engine::BearoffDb::Generate());
        const std::string path = argv[1];
        const std::string temporary = path + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.close();
            if (!out) {
                std::fprintf(stderr, "lodrin_bearoff: cannot write %s\n", temporary.c_str());
                return 1;
            }
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "lodrin_bearoff: cannot rename %s\n", temporary.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lodrin_bearoff: %s\n", e.what());
        return 1;
    }
    return 0;
}
