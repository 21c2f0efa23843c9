// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/AnalyseCommand.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "ai/Hint.h"
#include "ai/PositionId.h"
#include "game/GameSetup.h"
#include "tools/EngineCommands.h"

namespace lodrin::engine {

// Judges recorded games with the Expert's network and prints every verdict, and answers hint
// questions from a stream with the same network. RunAnalyse looks at the head of its file to tell
// a .mat from a record; either way the games become GameTrack values, pass through AnalyseGame and
// go to the text or the JSON writer. TracksOfMat does that conversion for a .mat, keeping games
// and actions in their order. RunHint shares only the network loading and number formatting, and
// replies to one line at a time. Both commands load the network before printing any result and
// return 2 if that fails.
std::vector<GameTrack> TracksOfMat(const MatMatch& match) {
    std::vector<GameTrack> tracks;
    for (const MatGame& g : match.games) {
        GameTrack t;
        t.start = StartingPosition();
        // A match length of 0 means money play: the score then stays as GameTrack sets it up, and
        // only a real match copies the columns, column 0 to the computer and column 1 to the
        // human.
        t.match = match.length > 0;
        if (t.match) {
            // The left column is the computer's.
            t.score.length = match.length;
            t.score.computer = g.scores[0];
            t.score.human = g.scores[1];
            t.score.crawford = g.crawford;
        }
        for (const MatAction& a : g.actions) {
            TrackEvent x;
            x.player = a.column == 0 ? Computer : Human;
            x.die1 = a.die1;
            x.die2 = a.die2;
            switch (a.kind) {
                case MatActionKind::Move:
                    // A move action without steps is a roll that could not be played, so it gets a
                    // kind of its own instead of a Move with an empty list.
                    x.kind = a.steps.empty() ? TrackKind::CannotMove : TrackKind::Move;
                    x.steps = a.steps;
                    break;
                case MatActionKind::Double:
                    x.kind = TrackKind::Double;
                    break;
                case MatActionKind::Take:
                    x.kind = TrackKind::Take;
                    break;
                case MatActionKind::Drop:
                    x.kind = TrackKind::Drop;
                    break;
                case MatActionKind::Wins:
                    // The .mat says only who won: after the last piece off
                    // or a drop the game has ended already and this is not
                    // read; before, the other side conceded.
                    x.kind = TrackKind::Concede;
                    // The action names the winner but a concession names the side giving up, so
                    // the player set above is turned round: a win in column 0 becomes a concession
                    // by Human.
                    x.player = a.column == 0 ? Human : Computer;
                    break;
            }
            t.events.push_back(std::move(x));
        }
        tracks.push_back(std::move(t));
    }
    return tracks;
}

// The flag changes sense on the way: true here means the bear-off table is wanted, while
// LoadEngineExpert is passed true when it is to be left out.
std::optional<NeuralNet> LoadToolsExpert(const std::string& weights, bool bearoff,
                                         std::ostream& err) {
    // The Expert's whole set, as the game plays it.
    return LoadEngineExpert(weights, !bearoff, err);
}

namespace {

const char* SideName(int player) { return player == Computer ? "computer" : "human"; }

// Rounds to the given number of digits, so 0.13456 gives 0.1346. The buffer takes 31 characters
// and snprintf cuts anything longer instead of writing past it.
std::string Fixed(double v, int digits = 4) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// Keeps the sign on gains too, so that luck and results read as changes: 2 with no digits gives
// +2.
std::string Signed(double v, int digits = 4) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.*f", digits, v);
    return text;
}

std::string DiceText(const Decision& d) {
    return std::to_string(d.die1) + "-" + std::to_string(d.die2);
}

// The switch has no default, so a compiler can warn when a kind is added and not handled; the
// return after it serves only a value outside the enumeration.
const char* KindName(const Decision& d) {
    switch (d.kind) {
        case DecisionKind::Move:
            return "move";
        case DecisionKind::Cube:
            return "cube";
        case DecisionKind::Take:
            return "take";
    }
    return "";
}

// What was played, in words.
std::string PlayedText(const Decision& d) {
    switch (d.kind) {
        case DecisionKind::Move:
            return d.played.empty() ? "cannot move" : FormatMove(d.played);
        case DecisionKind::Cube:
            return d.doubled ? "double" : "no double";
        case DecisionKind::Take:
            return d.took ? "take" : "pass";
    }
    return "";
}

// An unplayable roll has no best move and gives empty text. For a take, the answering side picks
// whichever result is lower for the doubler: with doubleTake 0.9 and doublePass 1.0 the answer is
// take, with 1.1 against 1.0 it is pass, and equal values count as a take.
std::string BestText(const Decision& d) {
    switch (d.kind) {
        case DecisionKind::Move:
            return d.played.empty() ? "" : FormatMove(d.best);
        case DecisionKind::Cube:
            return CubeVerdictText(d.verdict);
        case DecisionKind::Take:
            return d.doubleTake <= d.doublePass ? "take" : "pass";
    }
    return "";
}

// Adds the outer quotes itself, so callers must not write their own around it. A backslash goes
// before each quote or backslash in the text: a"b becomes "a\"b".
std::string JsonText(const std::string& s) {
    std::string t = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') t += '\\';
        t += c;
    }
    t += '"';
    return t;
}

// What the equities are: money, or a match's chances at its score.
std::string UnitsText(const GameAnalysis& a) {
    // There are three cases, not two: a game can belong to a match and still be judged in money
    // equities, and the text says so, since its numbers can't be read as match chances.
    if (!a.matchChances) return a.match ? "a match game in money equities" : "money equities";
    std::ostringstream t;
    t << "match-winning chances, " << a.score.length << "-point match at computer "
      << a.score.computer << ", human " << a.score.human
      << (a.score.crawford ? ", the Crawford game" : "");
    return t.str();
}

// A side's totals, with what their equities are.
std::string SummaryText(int game, int side, const GameAnalysis& a) {
    // Computer and Human serve directly as indices into the sides, as the values of Mark do into
    // the counts below.
    const SideSummary& s = a.sides[side];
    std::ostringstream t;
    t << "game " << game << " " << SideName(side) << ": error rate " << Fixed(s.ErrorRate(), 1)
      << " (checker " << Fixed(s.CheckerErrorRate(), 1) << " over " << s.checkerDecisions
      << ", cube " << Fixed(s.CubeErrorRate(), 1) << " over " << s.cubeDecisions << "), "
      << "doubtful " << s.marks[static_cast<std::size_t>(Mark::Doubtful)] << ", bad "
      << s.marks[static_cast<std::size_t>(Mark::Bad)] << ", very bad "
      << s.marks[static_cast<std::size_t>(Mark::VeryBad)] << ", outside standard play "
      << s.nonStandard << ", luck " << Signed(s.luck, 3) << ", result " << Signed(s.points, 0)
      << ", luck-adjusted " << Signed(s.luckAdjusted, 3);
    // The rate in match-winning chances is printed only if the analysis worked in them; the JSON
    // summary writes its field in both cases.
    if (a.matchChances)
        t << ", error rate in match-winning chances " << Fixed(s.ChanceErrorRate(), 1);
    t << " (" << UnitsText(a) << (a.finished ? "" : ", unfinished")
      << (a.resumed ? ", from its resumed position" : "") << ")\n";
    return t.str();
}

}  // namespace

void WriteAnalysisText(std::ostream& out, int game, const GameAnalysis& a) {
    for (const Decision& d : a.decisions) {
        // A turn's start far from a double says nothing worth a line.
        if (d.kind == DecisionKind::Cube && !d.counted) continue;
        out << "game " << game << " turn " << d.moveNumber << " " << SideName(d.player) << " "
            << KindName(d);
        if (d.kind == DecisionKind::Move) out << " " << DiceText(d);
        out << ": " << PlayedText(d);
        // The order of these tests decides the wording. A play outside standard play gets no best
        // move or loss, whatever else is set. Next, each counted decision and every cube or take
        // gets its verdict. What remains is a checker play that was not counted: with steps it is
        // called forced, without steps the words "cannot move" already say enough.
        if (d.nonStandard) {
            out << ", outside standard play";
        } else if (d.counted || d.kind != DecisionKind::Move) {
            out << ", best " << BestText(d) << ", lost " << Fixed(d.lost);
            if (d.mark != Mark::None) out << " " << MarkName(d.mark);
        } else if (d.kind == DecisionKind::Move && !d.played.empty()) {
            out << ", forced";
        }
        if (d.hasLuck) out << ", luck " << Signed(d.luck);
        out << "\n";
    }
    // An analysis that stopped early still prints the decisions it reached, then the reason, then
    // both sides' totals over what was judged.
    if (!a.problem.empty()) out << "game " << game << ": stopped: " << a.problem << "\n";
    for (int side : {Computer, Human}) out << SummaryText(game, side, a);
}

// Leaves out no decision, unlike the text form: cube decisions far from a double appear too, with
// "counted" false, so a reader that wants the same selection has to filter on that field. Each
// object takes exactly one line and can be parsed by itself.
void WriteAnalysisJson(std::ostream& out, int game, const GameAnalysis& a) {
    for (const Decision& d : a.decisions) {
        out << "{\"game\":" << game << ",\"turn\":" << d.moveNumber << ",\"side\":\""
            << SideName(d.player) << "\",\"kind\":\"" << KindName(d) << "\"";
        if (d.kind == DecisionKind::Move) out << ",\"dice\":\"" << DiceText(d) << "\"";
        out << ",\"played\":" << JsonText(PlayedText(d)) << ",\"best\":" << JsonText(BestText(d))
            << ",\"equity\":" << Fixed(d.playedEquity) << ",\"bestEquity\":" << Fixed(d.bestEquity)
            << ",\"lost\":" << Fixed(d.lost) << ",\"normalisedLost\":" << Fixed(d.normalisedLost)
            << ",\"mark\":\"" << MarkName(d.mark)
            << "\",\"counted\":" << (d.counted ? "true" : "false")
            << ",\"standard\":" << (d.nonStandard ? "false" : "true")
            << ",\"legalMoves\":" << d.legalMoves << ",\"cube\":" << d.cubeValue
            << ",\"win\":" << Fixed(d.before.chances[OutWin])
            << ",\"winGammon\":" << Fixed(d.before.chances[OutWinGammon])
            << ",\"winBackgammon\":" << Fixed(d.before.chances[OutWinBackgammon])
            << ",\"loseGammon\":" << Fixed(d.before.chances[OutLoseGammon])
            << ",\"loseBackgammon\":" << Fixed(d.before.chances[OutLoseBackgammon])
            << ",\"equityBefore\":" << Fixed(d.before.equity);
        // The key is missing when no luck was worked out, so that a reader can tell this from a
        // luck of 0.
        if (d.hasLuck) out << ",\"luck\":" << Fixed(d.luck);
        out << "}\n";
    }
    // The two closing objects share the stream with the decisions; "summary":true is what tells
    // them apart, and "side" tells whose totals they are.
    for (int side : {Computer, Human}) {
        const SideSummary& s = a.sides[side];
        out << "{\"game\":" << game << ",\"summary\":true,\"side\":\"" << SideName(side)
            << "\",\"equities\":\"" << (a.matchChances ? "match" : "money")
            << "\",\"match\":" << (a.match ? "true" : "false")
            << ",\"finished\":" << (a.finished ? "true" : "false")
            << ",\"resumed\":" << (a.resumed ? "true" : "false")
            << ",\"errorRate\":" << Fixed(s.ErrorRate(), 2)
            << ",\"checkerErrorRate\":" << Fixed(s.CheckerErrorRate(), 2)
            << ",\"cubeErrorRate\":" << Fixed(s.CubeErrorRate(), 2)
            << ",\"chanceErrorRate\":" << Fixed(s.ChanceErrorRate(), 2)
            << ",\"checkerDecisions\":" << s.checkerDecisions
            << ",\"cubeDecisions\":" << s.cubeDecisions
            << ",\"doubtful\":" << s.marks[static_cast<std::size_t>(Mark::Doubtful)]
            << ",\"bad\":" << s.marks[static_cast<std::size_t>(Mark::Bad)]
            << ",\"veryBad\":" << s.marks[static_cast<std::size_t>(Mark::VeryBad)]
            << ",\"nonStandard\":" << s.nonStandard << ",\"luck\":" << Fixed(s.luck)
            << ",\"points\":" << Fixed(s.points, 0)
            << ",\"luckAdjusted\":" << Fixed(s.luckAdjusted);
        // The score fields depend on the unit, not on "match": a match game judged in money
        // equities has "match" true and none of these keys.
        if (a.matchChances)
            out << ",\"matchLength\":" << a.score.length
                << ",\"scoreComputer\":" << a.score.computer << ",\"scoreHuman\":" << a.score.human
                << ",\"crawford\":" << (a.score.crawford ? "true" : "false");
        if (!a.problem.empty()) out << ",\"problem\":" << JsonText(a.problem);
        out << "}\n";
    }
}

namespace {

// Decides by the first line that is neither blank nor a comment; "5 point match" there means a
// .mat, anything else a record. Text holding only blanks and comments is not a .mat. The caller
// passes just the head of the file, so the header line has to lie within it.
bool LooksLikeMat(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a comment mark after a space does not count.
        if (line.rfind(';', 0) == 0 || line.rfind('#', 0) == 0) continue;
        return line.find("point match") != std::string::npos;
    }
    return false;
}

// 64 times 2 to the 20th, or 67,108,864 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kLargestMatFile = 64u << 20;

}  // namespace

int RunHint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    std::string weights;
    bool bearoff = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-bearoff") {
            bearoff = false;
        } else if (args[i] == "--weights" && i + 1 < args.size()) {
            weights = args[++i];
        } else {
            err << "usage: lodrin-engine hint [--weights FILE] [--no-bearoff] < questions\n";
            return 2;
        }
    }
    const std::optional<NeuralNet> net = LoadToolsExpert(weights, bearoff, err);
    if (!net) return 2;
    int status = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string id, dice;
        std::string error;
        // Missing words leave their strings empty. The length test below comes before dice[0] and
        // dice[1] are looked at, so a line with an ID alone is refused without reading past the
        // text; words after the dice are ignored.
        words >> id >> dice;
        // The side on roll plays as the computer does: its pieces are its own.
        const std::optional<Position> board = PositionFromId(id, Computer, error);
        if (!board || dice.size() != 2 || dice[0] < '1' || dice[0] > '6' || dice[1] < '1' ||
            dice[1] > '6') {
            err << "lodrin-engine: cannot read \"" << line << "\"\n";
            status = 2;
            // A refused question still gets its empty line, so the answers stay in step with the
            // questions, and the loop goes on; only the final status remembers the failure.
            out << "\n";
            continue;
        }
        const std::vector<HintMove> moves =
            HintMoves(*net, NetBoardOf(*board, Computer), dice[0] - '0', dice[1] - '0', true, true);
        int number = 0;
        for (const HintMove& h : moves) {
            std::vector<PlayedStep> steps;
            Position after = *board;
            for (int i = 0; i < h.move.count; ++i) {
                const NetStep& st = h.move.steps[static_cast<std::size_t>(i)];
                // A destination below 0 is recorded as 0, so a step that ends at -3 and one that
                // ends at 0 are both written as ending at 0.
                steps.push_back(PlayedStep{st.from, std::max(0, static_cast<int>(st.to)), false});
            }
            // The steps are normalised against the position before the move, then played on the
            // copy. `board` itself has to stay as it was, because every further hint starts from
            // it again.
            NormaliseSteps(*board, Computer, steps);
            PlaySteps(after, Computer, steps);
            out << ++number << " " << (steps.empty() ? std::string("-") : FormatMatMove(steps))
                << " " << Fixed(h.equity) << " " << h.plies << " " << Fixed(h.chances[OutWin])
                << " " << Fixed(h.chances[OutWinGammon]) << " "
                << Fixed(h.chances[OutWinBackgammon]) << " " << PositionId(after, Computer) << "\n";
        }
        out << "\n";
        // Without the flush a program that sends one question and waits for its answer through a
        // pipe could wait for ever, the reply still sitting in the buffer.
        out.flush();
    }
    return status;
}

int RunAnalyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, weights;
    bool json = false, bearoff = true;
    AnalysisOptions options;
    // The first argument without leading dashes is the file. Whatever fits no branch, such as a
    // second file, "--ply 3" or a last "--weights" without a value, clears the name and ends the
    // loop, so that the single test below catches both a missing file and a wrong option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json")
            json = true;
        else if (args[i] == "--no-bearoff")
            bearoff = false;
        else if (args[i] == "--weights" && i + 1 < args.size())
            weights = args[++i];
        else if (args[i] == "--ply" && i + 1 < args.size() &&
                 (args[i + 1] == "0" || args[i + 1] == "1" || args[i + 1] == "2"))
            options.plies = args[++i][0] - '0';
        else if (file.empty() && !args[i].starts_with("--"))
            file = args[i];
        else
            file.clear(), i = args.size();
    }
    if (file.empty()) {
        err << "usage: lodrin-engine analyse FILE [--json] [--ply 0|1|2] [--weights FILE]\n";
        return 2;
    }
    std::ifstream in;
    // Opened before the network is loaded, so a mistyped name is reported without that work.
    if (!OpenRecordFile(file, in)) {
        err << "lodrin-engine: cannot read " << file << "\n";
        return 2;
    }
    const std::optional<NeuralNet> net = LoadToolsExpert(weights, bearoff, err);
    if (!net) return 2;
    int number = 0;
    // Both kinds of input end here. Games are numbered from 1 in file order, and each is printed
    // before the next is analysed.
    const auto write = [&](const GameTrack& t) {
        const GameAnalysis a = AnalyseGame(*net, t, options);
        ++number;
        if (json)
            WriteAnalysisJson(out, number, a);
        else
            WriteAnalysisText(out, number, a);
    };
    // A .mat is read whole (the game writes nothing long); a record a game
    // at a time.
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the 512 bytes leaves zeros at the end of the buffer; gcount is what
    // really arrived, so a 300-byte file gives a head of 300.
    head.resize(static_cast<std::size_t>(in.gcount()));
    // Reading past the end of a short file sets the fail bit, and seekg does nothing while it is
    // set. The state must be cleared first, or the readers below would find no data.
    in.clear();
    in.seekg(0);
    if (LooksLikeMat(head)) {
        std::error_code ec;
        // With an error code file_size does not throw; on failure it returns the largest value of
        // its type, which is over the limit, so a file whose size can't be had is refused here as
        // well.
        if (std::filesystem::file_size(file, ec) > kLargestMatFile) {
            err << "lodrin-engine: " << file << " is too long for a match file\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<MatMatch> match = ParseMat(text.str());
        if (!match) {
            err << "lodrin-engine: " << file << " is not a match file the game can read\n";
            return 2;
        }
        for (const GameTrack& t : TracksOfMat(*match)) write(t);
        return 0;
    }
    RecordReader reader(in);
    GameRecord g;
    RecordLines lines;
    while (reader.Next(g, lines)) write(TrackOfRecord(g));
    // Asked only after the loop, when the reader has gone as far as it can. Damage gives a warning
    // and leaves the status at 0, since the games that were read have been printed.
    if (reader.Damaged())
        err << "lodrin-engine: part of " << file
            << " could not be read; the games are analysed as far as they could be read\n";
    return 0;
}

}  // namespace lodrin::engine
