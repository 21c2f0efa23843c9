// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/MatExport.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "game/GameSetup.h"
#include "game/StandardPlays.h"
#include "game/UserName.h"

namespace lodrin {

namespace {

// Turns recorded games into .mat text and reads such text back into plain structures. On the way
// out, MatWriter::Add turns away a game that WhyNotExportable finds fault with, picks the score to
// print, and has GameText replay the rest from the starting position into slots that alternate
// between the two columns. On the way in, ParseMat goes line by line, WordsAt keeps each word's
// offset, and ParseEntries tells the columns apart by that offset. The reader plays no moves on a
// board, so it checks the form of the text and not whether the play is legal.
constexpr int LeftColumn = 0;   // the computer
constexpr int RightColumn = 1;  // the user

// The result is also the slot parity tested in Put and the index into the score arrays, so the two
// values must stay 0 and 1.
int ColumnOf(int player) { return player == Computer ? LeftColumn : RightColumn; }

// Text already n characters or longer comes back uncut, so a long left entry pushes what follows
// it to the right.
std::string Pad(std::string s, std::size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

// ParseEntries reads this back as three words, "Wins", the number and a last word it does not
// compare, so both "point" and "points" pass.
std::string Points(int n) { return "Wins " + std::to_string(n) + (n == 1 ? " point" : " points"); }

struct Slot {
    std::string text;
    std::vector<std::string> notes;
};

// The slots of one game, alternating left and right, and the winner's line.
struct GameLines {
    // An even index is the left column and an odd one the right; slots i and i + 1 (i even) share
    // the line numbered i / 2 + 1.
    std::vector<Slot> slots;
    std::vector<std::string> pending;  // notes for the next slot
};

void Put(GameLines& lines, int column, Slot slot) {
    if (static_cast<int>(lines.slots.size() % 2) != column) lines.slots.push_back({});
    // Waiting notes go ahead of the slot's own and are then cleared, so that they appear once,
    // before the first entry that follows them.
    slot.notes.insert(slot.notes.begin(), lines.pending.begin(), lines.pending.end());
    lines.pending.clear();
    lines.slots.push_back(std::move(slot));
}

std::string Dice(const RecordEvent& e) { return std::to_string(e.die1) + std::to_string(e.die2); }

// Expects a game that ExportableAsMatch has accepted, since the steps are played on the board here
// without another check. The scores are those before the game.
std::string GameText(const GameRecord& game, int number, const std::string& human,
                     const int scores[2], bool crawford = false) {
    std::string out = " Game " + std::to_string(number) + "\n";
    out += " " +
           Pad(std::string(ComputerMatName) + " : " + std::to_string(scores[LeftColumn]), 31) +
           human + " : " + std::to_string(scores[RightColumn]) + (crawford ? " (Crawford)" : "") +
           "\n";

    GameLines lines;
    Position board = StartingPosition();
    // Counts the turns of both sides, closed-out ones included but not cube actions, so the number
    // in a note is not the number of the printed line.
    int moveNumber = 0;
    // The accepted cube value. An offer prints twice this value but does not change it; only a
    // take does. From 1 the first offer reads "=> 2", and after a take recorded at 2 the next
    // reads "=> 4".
    int cube = 1;
    const auto SideName = [&](int player) {
        return player == Computer ? std::string(ComputerMatName) : human;
    };
    if (!game.doubling)
        lines.pending.push_back("doubling is off in this game: neither side may double");
    for (const RecordEvent& e : game.events) {
        switch (e.kind) {
            case RecordEventKind::Move:
            case RecordEventKind::CannotMove: {
                ++moveNumber;
                Slot s;
                // Must run before PlaySteps below, because the play is judged on the board as it
                // stood before the move.
                if (!IsStandardPlay(board, e.player, e.die1, e.die2, e.steps)) {
                    std::string why;
                    // The wording is picked from the dice and the number of steps: doubles under
                    // the doubles-defeated rule first, then a non-double with a single step, then
                    // a general phrase for the rest.
                    if (e.die1 == e.die2 && game.doublesDefeated)
                        why = "the double " + std::to_string(e.die1) + "-" +
                              std::to_string(e.die2) +
                              " is played as two steps (doubles defeated), not four";
                    else if (e.die1 != e.die2 && e.steps.size() == 1)
                        why = "the smaller die is played alone where the larger could be played";
                    else
                        why = "the roll is played in a way the standard rules do not allow";
                    s.notes.push_back("move " + std::to_string(moveNumber) + ", " +
                                      SideName(e.player) + " " + std::to_string(e.die1) + "-" +
                                      std::to_string(e.die2) + ": " + why);
                }
                s.text = Dice(e) + ":";
                if (!e.steps.empty()) s.text += " " + FormatMatMove(e.steps);
                // Keeps the board in step with the record, so the next turn is judged from the
                // right position.
                PlaySteps(board, e.player, e.steps);
                Put(lines, ColumnOf(e.player), std::move(s));
                break;
            }
            case RecordEventKind::ClosedOut: {
                ++moveNumber;
                Slot s;
                s.notes.push_back("move " + std::to_string(moveNumber) + ", " + SideName(e.player) +
                                  ": closed out on the bar, does not roll (written as 66, "
                                  "which cannot enter)");
                // No steps follow and the board stays as it is; ParseEntries reads this back as a
                // move with dice 6 and 6 and an empty step list.
                s.text = "66:";
                Put(lines, ColumnOf(e.player), std::move(s));
                break;
            }
            case RecordEventKind::Double:
                Put(lines, ColumnOf(e.player), {" Doubles => " + std::to_string(cube * 2), {}});
                break;
            case RecordEventKind::Take:
                cube = e.cubeValue;
                Put(lines, ColumnOf(e.player), {" Takes", {}});
                break;
            case RecordEventKind::Drop:
                Put(lines, ColumnOf(e.player), {" Drops", {}});
                break;
            // These have no entry in the text. A concession shows only through the winner's line.
            case RecordEventKind::Opening:
            case RecordEventKind::Concede:
            case RecordEventKind::Suspend:
            case RecordEventKind::Resume:
                break;
        }
    }

    // The winner's line goes in the winner's column: on the last line when
    // that ends in the left column and the right-hand player won (a drop, a
    // concession), else on a line of its own.
    const bool rightWins = game.result && game.result->winner != Computer;
    // The right slot is missing only on the last line, when the number of slots is odd.
    for (std::size_t i = 0; i < lines.slots.size(); i += 2) {
        const Slot& left = lines.slots[i];
        const Slot* right = i + 1 < lines.slots.size() ? &lines.slots[i + 1] : nullptr;
        // Notes of both columns come before the line they share, as a comment needs a line to
        // itself.
        for (const std::string& n : left.notes) out += "; " + n + "\n";
        if (right)
            for (const std::string& n : right->notes) out += "; " + n + "\n";
        std::string line = (i / 2 + 1 < 10    ? "  "
                            : i / 2 + 1 < 100 ? " "
                                              : "") +
                           std::to_string(i / 2 + 1) + ") " + Pad(left.text, 27) + " " +
                           (right ? right->text : "");
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!right && rightWins) {
            out += Pad(line, 34) + Points(game.result->points) + "\n";
            return out + "\n";
        }
        out += line + "\n";
    }
    // Offsets 34 and 6 fall on either side of ColumnAt's limit of 20, so the reader gives the win
    // to the right column or the left. An unfinished game gets no such line.
    if (game.result)
        out += std::string(rightWins ? 34 : 6, ' ') + Points(game.result->points) + "\n";
    return out + "\n";
}

}  // namespace

std::string MatName(const std::string& name) {
    // The colon parts a name from its score, and a line ends at a line's end:
    // neither can be in a name, nor can anything a user's name cannot hold.
    std::string out;
    for (char c : name) {
        // The bound is applied before the trimming, so leading characters that turn into spaces
        // count towards it.
        if (out.size() == MaxUserNameLength) break;
        const bool kept =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Works byte by byte: "Ann:B" becomes "Ann B", and a letter stored as several bytes
        // becomes as many spaces.
        out += kept ? c : ' ';
    }
    const auto first = out.find_first_not_of(' ');
    // An empty name, or one with nothing left to keep, still gets a name, so the header and score
    // lines are never without one.
    if (first == std::string::npos) return "Player";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

namespace {

// A line of the record without its line end.
std::string Unended(std::string line) { return line.substr(0, line.find('\n')); }

}  // namespace

// The checks go from cheap to dependent: a resumed game cannot be replayed from the start, and the
// result can only be judged once all moves have played. The first failure is the one reported.
std::string WhyNotExportable(const GameRecord& game, const RecordLines* lines) {
    if (game.resumedAt) return "resumed from a position, not played from the start";
    const auto lineOf = [&](std::size_t line) {
        return lines != nullptr && line > 0 ? "line " + std::to_string(line) + ", " : std::string();
    };
    // One replay gives both the first move that does not play and the
    // position the result is checked against.
    Position end;
    if (const auto bad = UnplayableMove(game, &end)) {
        const std::size_t at =
            lines != nullptr && *bad < lines->events.size() ? lines->events[*bad] : 0;
        return lineOf(at) + "\"" + Unended(EventLine(game.events[*bad])) +
               "\", cannot be played on the board the game has reached";
    }
    // A game without a result passes as long as its moves play.
    if (!game.result) return {};
    const std::optional<RecordResult> follows = ResultOfPlayAt(game, end);
    if (follows == game.result) return {};
    std::string why = lineOf(lines != nullptr ? lines->result : 0) + "\"" +
                      Unended(ResultLines(*game.result)) +
                      "\" does not follow from the game's moves, cube and position";
    if (follows)
        why += " (they give \"" + Unended(ResultLines(*follows)) + "\")";
    else
        why += " (no side has won)";
    return why;
}

bool ExportableAsMatch(const GameRecord& game) { return WhyNotExportable(game).empty(); }

// Writes the heading at once, so a writer that never gets a game still leaves a complete heading.
// Only a reference to the stream is kept, so the stream must outlive the writer. A negative length
// counts as 0, money play.
MatWriter::MatWriter(std::ostream& out, const std::string& humanName, const std::string& date,
                     int matchLength)
    : out_(out), human_(MatName(humanName)), length_(std::max(matchLength, 0)) {
    running_.length = length_;
    out_ << "; [Site \"Lodrin\"]\n";
    out_ << "; [Player 1 \"" << ComputerMatName << "\"]\n";
    out_ << "; [Player 2 \"" << human_ << "\"]\n";
    if (!date.empty()) out_ << "; [EventDate \"" << date << "\"]\n";
    out_ << "; [Variation \"Backgammon\"]\n";
    if (length_ > 0) out_ << "; [Crawford \"On\"]\n";
    out_ << "; [Jacoby \"Off\"]\n";
    out_ << "; [Beaver \"Off\"]\n";
    if (length_ > 0)
        out_ << "; A match to " << length_ << (length_ == 1 ? " point" : " points")
             << " with the Crawford rule: no double in the Crawford game, which is marked.\n";
    else
        out_ << "; Money games without the Jacoby rule: gammons count with the cube in the "
                "middle.\n";
    out_ << "; A comment before a move names a rule of the game that standard backgammon lacks.\n";
    // ParseMat takes the length from this line and wants exactly the words "point match" after the
    // number, so the wording is the same for every length.
    out_ << "\n " << length_ << " point match\n\n";
}

bool MatWriter::Add(const GameRecord& game, const MatchScore* before) {
    // Refused before anything is written or counted, so the numbering has no gap: if the second of
    // three games is refused, the other two are "Game 1" and "Game 2".
    if (!ExportableAsMatch(game)) return false;
    // Money play adds up the points in scores_ and looks neither at `before` nor at the match
    // score in the record.
    if (length_ == 0) {
        out_ << GameText(game, ++written_, human_, scores_);
        if (game.result) scores_[ColumnOf(game.result->winner)] += game.result->points;
        return true;
    }
    // The score the caller gives, else the one the game's record kept, else
    // the one the games written so far lead to.
    const MatchScore score = before                                                 ? *before
                             : game.match.IsMatch() && game.match.length == length_ ? game.match
                                                                                    : running_;
    const int scores[2] = {score.computer, score.human};
    out_ << GameText(game, ++written_, human_, scores, score.crawford);
    // Going on from the score just used, and not from the old running one, lets a later game
    // without a score of its own follow the last score given.
    running_ = score;
    // The score chosen may carry another length; the writer's own is put back before AfterGame
    // works out the next score.
    running_.length = length_;
    if (game.result)
        running_ = AfterGame(running_, game.result->winner != Computer, game.result->points);
    return true;
}

std::string ExportMat(const std::vector<GameRecord>& games, const std::string& humanName,
                      const std::string& date) {
    std::ostringstream out;
    MatWriter writer(out, humanName, date);
    for (const GameRecord& game : games) writer.Add(game);
    return out.str();
}

std::string ExportMatch(const std::vector<GameRecord>& games, const std::vector<MatchScore>& before,
                        int matchLength, const std::string& humanName, const std::string& date) {
    std::ostringstream out;
    MatWriter writer(out, humanName, date, matchLength);
    // `before` may be shorter than `games`: the games past its end get a null score, and Add then
    // finds one itself.
    for (std::size_t i = 0; i < games.size(); ++i)
        writer.Add(games[i], i < before.size() ? &before[i] : nullptr);
    return out.str();
}

namespace {

// Splits at spaces and tabs and pairs each word with its offset in the line. A tab counts as one
// character, so the offsets are not screen columns.
std::vector<std::pair<std::string, std::size_t>> WordsAt(const std::string& line) {
    std::vector<std::pair<std::string, std::size_t>> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.emplace_back(line.substr(start, i - start), start);
    }
    return out;
}

bool IsDice(const std::string& w) {
    return w.size() == 3 && w[0] >= '1' && w[0] <= '6' && w[1] >= '1' && w[1] <= '6' && w[2] == ':';
}

// The limit of four digits keeps the std::stoi calls on such words within the range of int.
bool AllDigits(const std::string& w) {
    if (w.empty() || w.size() > 4) return false;
    for (char c : w)
        if (c < '0' || c > '9') return false;
    return true;
}

// The column an entry starting at this character belongs to.
int ColumnAt(std::size_t at) { return at >= 20 ? RightColumn : LeftColumn; }

// The entries of a numbered line or a "Wins" line.
bool ParseEntries(const std::vector<std::pair<std::string, std::size_t>>& w, std::size_t first,
                  MatGame& game) {
    std::size_t i = first;
    while (i < w.size()) {
        const auto& [word, at] = w[i];
        MatAction a;
        // The side comes from where the entry starts, not from turns alternating, so a line with
        // an empty left half is still read correctly.
        a.column = ColumnAt(at);
        if (IsDice(word)) {
            a.kind = MatActionKind::Move;
            a.die1 = word[0] - '0';
            a.die2 = word[1] - '0';
            std::string move;
            ++i;
            // A word with a slash belongs to the roll before it. In "31: 8/5 6/5 42: 24/20" the
            // first roll takes two words and stops at "42:", which starts the next entry.
            while (i < w.size() && w[i].first.find('/') != std::string::npos) {
                move += w[i].first + " ";
                ++i;
            }
            if (!move.empty()) {
                const auto steps = ParseMove(move);
                if (!steps) return false;
                a.steps = *steps;
            }
        } else if (word == "Doubles" || word == "Beavers") {
            // All three words, such as "Doubles", "=>" and "2", must be there before any is read.
            // A beaver is kept as a plain Double with its value.
            if (i + 2 >= w.size() || w[i + 1].first != "=>" || !AllDigits(w[i + 2].first))
                return false;
            a.kind = MatActionKind::Double;
            a.value = std::stoi(w[i + 2].first);
            i += 3;
        } else if (word == "Takes" || word == "Drops") {
            a.kind = word == "Takes" ? MatActionKind::Take : MatActionKind::Drop;
            ++i;
        } else if (word == "Wins") {
            if (i + 2 >= w.size() || !AllDigits(w[i + 1].first)) return false;
            a.kind = MatActionKind::Wins;
            a.value = std::stoi(w[i + 1].first);
            i += 3;
        } else {
            return false;
        }
        game.actions.push_back(std::move(a));
    }
    return true;
}

}  // namespace

// Reads in stages: the length line, then a "Game N" line, then its names and scores, then entries
// until the next "Game N". Blank lines are skipped and comments are taken at any stage; any other
// line out of place makes the whole text fail.
std::optional<MatMatch> ParseMat(const std::string& text) {
    MatMatch match;
    std::istringstream in(text);
    std::string line;
    // Points into match.games and is set anew after each emplace_back, because growing the vector
    // may move the games. Null means that no game has started, which also sends comments to the
    // header.
    MatGame* game = nullptr;
    bool expectNames = false;
    while (std::getline(in, line)) {
        // std::getline leaves the carriage return of a CRLF line end in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto w = WordsAt(line);
        if (w.empty()) continue;
        if (line[w[0].second] == ';') {
            const std::string c = line.substr(w[0].second + 1);
            const std::string trimmed = c.empty() || c[0] != ' ' ? c : c.substr(1);
            (game ? game->comments : match.header).push_back(trimmed);
            continue;
        }
        // The length is still -1 until the match line is read, so the first line that is neither
        // blank nor a comment has to be that line.
        if (match.length < 0) {
            if (w.size() != 3 || !AllDigits(w[0].first) || w[1].first != "point" ||
                w[2].first != "match")
                return std::nullopt;
            match.length = std::stoi(w[0].first);
            continue;
        }
        if (w[0].first == "Game" && w.size() == 2 && AllDigits(w[1].first)) {
            match.games.emplace_back();
            game = &match.games.back();
            expectNames = true;
            continue;
        }
        if (!game) return std::nullopt;
        if (expectNames) {
            // "Name : 0        Other name : 3"
            expectNames = false;
            std::size_t p = 0;
            for (int k = 0; k < 2; ++k) {
                // The search for the second player starts after the first score's digits. In
                // "Lodrin : 0   Ann : 3" the first round ends behind the 0, and the spaces before
                // "Ann" are then stripped.
                const auto colon = line.find(" : ", p);
                if (colon == std::string::npos) return std::nullopt;
                std::string name = line.substr(p, colon - p);
                name.erase(0, name.find_first_not_of(' '));
                std::size_t end = colon + 3;
                std::size_t digits = end;
                while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
                if (digits == end) return std::nullopt;
                game->names[k] = name;
                game->scores[k] = std::stoi(line.substr(end, digits - end));
                p = digits;
            }
            game->crawford = line.find("(Crawford)", p) != std::string::npos;
            continue;
        }
        const std::string& head = w[0].first;
        // Index of the first word that is an entry: 1 skips a number such as "12)", whose value is
        // not checked, and 0 keeps "Wins" on a line of its own. A number with nothing after it is
        // accepted and adds no action.
        std::size_t first = 0;
        if (head.size() >= 2 && head.back() == ')' && AllDigits(head.substr(0, head.size() - 1)))
            first = 1;
        else if (head != "Wins")
            return std::nullopt;
        if (!ParseEntries(w, first, *game)) return std::nullopt;
    }
    // Fails for text with no match line, such as empty text or comments alone; a match line with
    // no games after it is accepted.
    if (match.length < 0) return std::nullopt;
    return match;
}

}  // namespace lodrin
