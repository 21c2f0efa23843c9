// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ContactCommands.h"

#include <cstdint>
#include <istream>
#include <ostream>

#include "ai/ContactFeatures.h"
#include "ai/PositionId.h"
#include "game/Position.h"
#include "tools/Sharpen.h"
#include "tools/Training.h"

namespace lodrin {

namespace {

// Runs three subcommands for the contact network: printing a position's features, training, and
// sharpening an existing network. RunContactCommand chooses by args[0], and the handlers read
// their own arguments from args[1] on. The two training commands take options strictly as name and
// value pairs, check them all through ReadCount and ReadStep, and only then hand a filled options
// struct to the engine. Wrong options print the usage on the error stream and give status 2.
void WriteContactUsage(std::ostream& to) {
    to << "usage:\n"
          "  lodrin-engine features [ID]\n"
          "  lodrin-engine train-contact --games N --output FILE [--seed S] [--threads T]\n"
          "      [--hidden H] [--check-every N] [--check-games N] [--start FILE]\n"
          "      [--alpha A] [--alpha-least A]\n"
          "  lodrin-engine sharpen --start FILE --output FILE [--games N] [--epochs E]\n"
          "      [--alpha A] [--seed S] [--threads T] [--ply 1|2]\n";
}

// The features of a position with the computer on roll, its side first.
bool WriteFeatures(const std::string& id, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto position = engine::PositionFromId(id, Computer, error);
    if (!position) {
        err << "lodrin-engine: " << error << "\n";
        return false;
    }
    // The board is built from the Computer's view, the side PositionFromId was told is on roll,
    // which is why index 0 is labelled "on roll" below.
    const engine::NetBoard board = engine::NetBoardOf(*position, Computer);
    for (int s = 0; s < 2; ++s) {
        const engine::SideFeatures f = engine::FeaturesOf(board, s);
        out << (s == 0 ? "on roll" : "other") << ": shots " << f.shots << " prime " << f.primeLength
            << " rear " << f.primeRear << " trapped " << f.trapped << " escapes " << f.escapes
            << " anchors " << f.anchors << " front " << f.frontAnchor << " closed "
            << f.closedAgainst << " timing " << f.timing << " wastage " << f.wastage << "\n";
    }
    return true;
}

// An ID on the command line gives one answer; without it every line of the input that is not empty
// is taken as an ID. A bad line sets the status to 2 but does not stop the ones after it.
int RunFeatures(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    if (args.size() > 2) {
        WriteContactUsage(err);
        return 2;
    }
    if (args.size() == 2) return WriteFeatures(args[1], out, err) ? 0 : 2;
    int status = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && !WriteFeatures(line, out, err)) status = 2;
    return status;
}

// A count written as digits, within its bounds.
bool ReadCount(const std::string& text, std::int64_t least, std::int64_t most,
               std::int64_t& value) {
    // Digits alone are let through, so there is no sign or space to deal with, and at most 18 of
    // them: the largest, 999,999,999,999,999,999, is below the 64-bit limit of about 9.2 times 10
    // to the 18th, so stoll can't throw for range.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != text.npos)
        return false;
    // The value is stored before the bounds are tested, so after false it may hold a number out of
    // range: "65" with a most of 64 leaves 65 behind. Callers must go by the result.
    value = std::stoll(text);
    return value >= least && value <= most;
}

// Accepts a plain decimal strictly between 0 and 1: "0.001" passes, while "0", "1", "-0.1" and
// "1e-3" are refused, the last two for their characters.
bool ReadStep(const std::string& text, double& value) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789.") != text.npos)
        return false;
    // A lone "." passes the character test but holds no number, and stod throws on it; the catch
    // turns that into an ordinary refusal.
    try {
        value = std::stod(text);
    } catch (...) {
        return false;
    }
    return value > 0 && value < 1;
}

int RunTrainContact(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    engine::TrainOptions t;
    // Set here and not by an option: this command always trains a network that reads the contact
    // features.
    t.contactInputs = true;
    // -1 stands for "not given", since 0 is a value the user may choose; the test after the loop
    // relies on it.
    std::int64_t games = -1;
    std::vector<std::string> given;
    auto refuse = [&](const std::string& why) {
        if (!why.empty()) err << "lodrin-engine: " << why << "\n";
        WriteContactUsage(err);
        return 2;
    };
    // Starts at 1 to pass over the command's name and moves by two, an option and its value. In
    // "--games --seed 5" the text "--seed" is therefore the value of --games, and ReadCount
    // refuses it.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return refuse(a + " needs a value");
        // A repeated option is an error, so neither value silently wins over the other.
        for (const std::string& g : given)
            if (g == a) return refuse(a + " is given twice");
        given.push_back(a);
        const std::string& v = args[i + 1];
        std::int64_t n = 0;
        bool ok = true;
        if (a == "--games") {
            ok = ReadCount(v, 0, 100'000'000, games);
        } else if (a == "--seed") {
            ok = ReadCount(v, 0, 999'999'999'999'999'999, n);
            // Assigned even when the count was refused; that has no effect, because the check at
            // the end of the loop body returns before the options are used. The same holds for the
            // other casts, whose bounds keep accepted values within an int.
            t.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--threads") {
            ok = ReadCount(v, 1, 64, n);
            t.threads = static_cast<int>(n);
        } else if (a == "--hidden") {
            ok = ReadCount(v, 1, engine::kMostHidden, n);
            t.hidden = static_cast<int>(n);
        } else if (a == "--check-every") {
            ok = ReadCount(v, 1, 100'000'000, t.checkEvery);
        } else if (a == "--check-games") {
            ok = ReadCount(v, 0, 100'000'000, t.checkGames);
        } else if (a == "--alpha") {
            ok = ReadStep(v, t.alpha);
        } else if (a == "--alpha-least") {
            ok = ReadStep(v, t.alphaLeast);
        } else if (a == "--output") {
            t.output = v;
            ok = !v.empty();
        } else if (a == "--start") {
            t.start = v;
            ok = !v.empty();
        } else {
            return refuse("unknown option " + a);
        }
        if (!ok) return refuse("bad value for " + a + ": " + v);
    }
    // Only known once all pairs are read. --start may be left out here, unlike in RunSharpen.
    if (games < 0 || t.output.empty()) return refuse("--games and --output are needed");
    t.games = games;
    std::string error;
    if (!engine::Train(t, out, error)) {
        err << "lodrin-engine: " << error << "\n";
        return 2;
    }
    return 0;
}

// Reads its options in pairs as RunTrainContact does, but needs a network to start from. The
// number of games may be left out, the value in SharpenOptions then standing, and if given must be
// at least 1; 0 epochs is accepted.
int RunSharpen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    engine::SharpenOptions o;
    std::vector<std::string> given;
    auto refuse = [&](const std::string& why) {
        err << "lodrin-engine: " << why << "\n";
        WriteContactUsage(err);
        return 2;
    };
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return refuse(a + " needs a value");
        for (const std::string& g : given)
            if (g == a) return refuse(a + " is given twice");
        given.push_back(a);
        const std::string& v = args[i + 1];
        std::int64_t n = 0;
        bool ok = true;
        if (a == "--games") {
            ok = ReadCount(v, 1, 10'000'000, o.games);
        } else if (a == "--epochs") {
            ok = ReadCount(v, 0, 1000, n);
            o.epochs = static_cast<int>(n);
        } else if (a == "--seed") {
            ok = ReadCount(v, 0, 999'999'999'999'999'999, n);
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--threads") {
            ok = ReadCount(v, 1, 64, n);
            o.threads = static_cast<int>(n);
        } else if (a == "--ply") {
            ok = v == "1" || v == "2";
            // Any text but "2" gives 1 here, yet only "1" gets past the check below, so "3" is
            // refused and not taken as 1.
            o.ply = v == "2" ? 2 : 1;
        } else if (a == "--alpha") {
            ok = ReadStep(v, o.alpha);
        } else if (a == "--start") {
            o.start = v;
            ok = !v.empty();
        } else if (a == "--output") {
            o.output = v;
            ok = !v.empty();
        } else {
            return refuse("unknown option " + a);
        }
        if (!ok) return refuse("bad value for " + a + ": " + v);
    }
    if (o.start.empty() || o.output.empty()) return refuse("--start and --output are needed");
    std::string error;
    if (!engine::Sharpen(o, out, error)) {
        err << "lodrin-engine: " << error << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

std::optional<int> RunContactCommand(const std::vector<std::string>& args, std::istream& in,
                                     std::ostream& out, std::ostream& err) {
    // An empty list has to be caught before args[0] is read. Like an unknown name it gives
    // nullopt, which is different from a status: the caller learns that nothing was run or printed
    // and can look for the command elsewhere.
    if (args.empty()) return std::nullopt;
    if (args[0] == "features") return RunFeatures(args, in, out, err);
    if (args[0] == "train-contact") return RunTrainContact(args, out, err);
    if (args[0] == "sharpen") return RunSharpen(args, out, err);
    return std::nullopt;
}

}  // namespace lodrin
