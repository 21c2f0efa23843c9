// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/GameRecord.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>

#include "game/GameSetup.h"
#include "store/BinaryFile.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Turns games into lines of text and back, and replays them on a board. The formatting functions
// and the ParseLine and ParseEvent pair mirror each other, so a change of wording on one side has
// to be made on the other. RecordReader takes a stream in blocks, splits it into lines and hands
// over one game at a time, marking damage instead of stopping. The replay functions then play a
// game's moves from its first board to check them and to work out its result. CutUnfinishedLine
// works on the file itself and removes a last line that has no newline.
const char* Side(int player) {
    return player == Computer ? "computer" : player == Human ? "human" : "nobody";
}

// Takes "nobody" as a valid name, so callers that need a real player also test for Nobody.
std::optional<int> SideNamed(const std::string& s) {
    if (s == "computer") return Computer;
    if (s == "human") return Human;
    if (s == "nobody") return Nobody;
    return std::nullopt;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

const char* KindName(ResultKind k) {
    switch (k) {
        case ResultKind::Gammon:
            return "gammon";
        case ResultKind::Backgammon:
            return "backgammon";
        case ResultKind::Single:
            break;
    }
    return "single";
}

std::string CubeText(int value, int owner) {
    std::string t = "cube " + std::to_string(value);
    if (owner != Nobody) t += std::string(" owned by ") + Side(owner);
    return t;
}

// The words of a text, parted by white space (a plain split: a string
// stream would cost a locale look-up per word).
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !space(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Reads a whole number strictly within low and high, both included. At most three characters are
// taken, so the sum cannot overflow: "-15" gives -15, while "1234", "+5" and a lone "-" give
// nothing.
std::optional<int> Number(const std::string& s, int low, int high) {
    if (s.empty() || s.size() > 3) return std::nullopt;
    std::size_t i = 0;
    const bool negative = s[0] == '-';
    if (negative) i = 1;
    if (i == s.size()) return std::nullopt;
    int n = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    if (negative) n = -n;
    if (n < low || n > high) return std::nullopt;
    return n;
}

bool IsCubeValue(int v) {
    return v == 1 || v == 2 || v == 4 || v == 8 || v == 16 || v == 32 || v == 64;
}

// "cube 2" or "cube 2 owned by human".
bool ParseCube(const std::vector<std::string>& w, std::size_t at, int& value, int& owner) {
    // The words from `at` on must be exactly two or five, so trailing words are refused. In
    // "takes, cube 2 owned by human" the cube starts at 1 and the six words equal 1 + 5.
    if (w.size() != at + 2 && w.size() != at + 5) return false;
    if (w[at] != "cube") return false;
    const auto v = Number(w[at + 1], 1, 64);
    if (!v || !IsCubeValue(*v)) return false;
    value = *v;
    owner = Nobody;
    if (w.size() == at + 5) {
        if (w[at + 2] != "owned" || w[at + 3] != "by") return false;
        const auto o = SideNamed(w[at + 4]);
        // A cube in the middle is written without an owner, so "owned by nobody" is refused.
        if (!o || *o == Nobody) return false;
        owner = *o;
    }
    return true;
}

// Writes 28 numbers: the 24 points, then human bar, computer bar, human off and computer off. The
// sign carries the owner, so two computer checkers on a point become -2 and an empty point 0.
// ParseBoard relies on this order.
std::string BoardText(const Position& p) {
    std::string t;
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& s = p.Pt(i);
        const int n = s.Count == 0 ? 0 : s.Owner == Computer ? -s.Count : s.Count;
        t += std::to_string(n) + ' ';
    }
    t += std::to_string(p.Bar[Human].Count) + ' ' + std::to_string(p.Bar[Computer].Count) + ' ' +
         std::to_string(p.Off[Human].Count) + ' ' + std::to_string(p.Off[Computer].Count);
    return t;
}

std::optional<Position> ParseBoard(const std::vector<std::string>& w) {
    if (w.size() != 28) return std::nullopt;
    // The starting position only supplies a filled-in Position; the counts of all points, bars and
    // borne-off checkers are overwritten below.
    Position p = StartingPosition();
    int human = 0;
    int computer = 0;
    for (int i = 1; i <= 24; ++i) {
        const auto n = Number(w[static_cast<std::size_t>(i - 1)], -15, 15);
        if (!n) return std::nullopt;
        p.Pt(i).Count = static_cast<std::int16_t>(*n < 0 ? -*n : *n);
        p.Pt(i).Owner = *n > 0 ? Human : *n < 0 ? Computer : Nobody;
        (*n > 0 ? human : computer) += *n > 0 ? *n : -*n;
    }
    int extra[4];
    for (int k = 0; k < 4; ++k) {
        const auto n = Number(w[static_cast<std::size_t>(24 + k)], 0, 15);
        if (!n) return std::nullopt;
        extra[k] = *n;
    }
    p.Bar[Human].Count = static_cast<std::int16_t>(extra[0]);
    p.Bar[Computer].Count = static_cast<std::int16_t>(extra[1]);
    p.Off[Human].Count = static_cast<std::int16_t>(extra[2]);
    p.Off[Computer].Count = static_cast<std::int16_t>(extra[3]);
    // Each side must account for exactly 15 checkers. With 12 on the points, 1 on the bar and 2
    // off the sum is 15 and the board is taken; one checker more or fewer refuses it.
    if (human + extra[0] + extra[2] != 15 || computer + extra[1] + extra[3] != 15)
        return std::nullopt;
    return p;
}

// Reads one line into the game; false when it cannot be read.
bool ParseEvent(const std::string& key, const std::string& value, GameRecord& g);

// Reads one "key: value" pair into the game. An unknown key or a malformed value gives false,
// which makes Next mark the game damaged and skip its remaining lines.
bool ParseLine(const std::string& key, const std::string& value, GameRecord& g) {
    // Most lines are the players' turns: they go straight to their own
    // reading, past the heading's keys.
    if (key.starts_with("human") || key.starts_with("computer")) return ParseEvent(key, value, g);
    const std::vector<std::string> w = Words(value);
    if (key == "player") {
        g.player = value;
        return true;
    }
    if (key == "direction") {
        if (value != "clockwise" && value != "counterclockwise") return false;
        g.clockwise = value == "clockwise";
        return true;
    }
    if (key == "doubling" || key == "doubles defeated") {
        if (value != "on" && value != "off") return false;
        (key == "doubling" ? g.doubling : g.doublesDefeated) = value == "on";
        return true;
    }
    if (key == "level") {
        if (value.empty()) return false;
        g.level = value;
        return true;
    }
    if (key == "match") {
        // "5 2 3", "5 4 2 crawford"
        if (w.size() != 3 && !(w.size() == 4 && w[3] == "crawford")) return false;
        const auto length = Number(w[0], 1, 25);
        if (!length) return false;
        // A score stops one short of the match length, since a side that has reached the length
        // has already won: in a match to 5 the scores run from 0 to 4.
        const auto human = Number(w[1], 0, *length - 1);
        const auto computer = Number(w[2], 0, *length - 1);
        if (!human || !computer) return false;
        g.match = {*length, *human, *computer, w.size() == 4};
        return true;
    }
    if (key == "resumed at") {
        // The board is where replay starts, so it may be given only once and before the first
        // event.
        if (!g.events.empty() || g.resumedAt) return false;
        g.resumedAt = ParseBoard(w);
        return g.resumedAt.has_value();
    }
    if (key == "cube") {
        // A cube line in the heading belongs to a resumed board and must follow it, the order in
        // which GameHeaderLines writes them.
        if (!g.resumedAt || !g.events.empty()) return false;
        // The key was split off the value, so the word "cube" is put back in front to let
        // ParseCube read this line and a take alike.
        std::vector<std::string> all{"cube"};
        all.insert(all.end(), w.begin(), w.end());
        return ParseCube(all, 0, g.resumedCubeValue, g.resumedCubeOwner);
    }
    if (key == "opening") {
        // "computer 5, human 3"
        if (w.size() != 4 || w[0] != "computer" || w[2] != "human" || w[1].size() != 2 ||
            w[1][1] != ',')
            return false;
        const auto c = Number(w[1].substr(0, 1), 1, 6);
        const auto h = Number(w[3], 1, 6);
        // Equal dice cannot decide who begins, so an opening with a tie is refused.
        if (!c || !h || *c == *h) return false;
        RecordEvent e;
        e.kind = RecordEventKind::Opening;
        // For an opening, die1 is the computer's die and die2 the human's, not two dice of one
        // player. EventLine writes them back in the same order.
        e.die1 = *c;
        e.die2 = *h;
        g.events.push_back(e);
        return true;
    }
    if (key == "result") {
        // "human wins single, 2 points"
        if (w.size() != 5 || w[1] != "wins" || (w[4] != "points" && w[4] != "point")) return false;
        const auto who = SideNamed(w[0]);
        if (!who || *who == Nobody) return false;
        RecordResult r;
        r.winner = *who;
        if (w[2] == "single,")
            r.kind = ResultKind::Single;
        else if (w[2] == "gammon,")
            r.kind = ResultKind::Gammon;
        else if (w[2] == "backgammon,")
            r.kind = ResultKind::Backgammon;
        else
            return false;
        const auto pts = Number(w[3], 1, 192);
        if (!pts) return false;
        r.points = *pts;
        g.result = r;
        return true;
    }

    return false;
}

// Reads a player's turn. The event is added only after everything in it has been read, so a
// refused line leaves the list of events unchanged.
bool ParseEvent(const std::string& key, const std::string& value, GameRecord& g) {
    // "computer 5-3" (a roll) or "human" (a cube action and the like).
    const std::vector<std::string> k = Words(key);
    if (k.empty() || k.size() > 2) return false;
    const auto who = SideNamed(k[0]);
    if (!who || *who == Nobody) return false;
    RecordEvent e;
    e.player = *who;
    if (k.size() == 2) {
        const std::string& d = k[1];
        // The dice are exactly three characters such as "5-3", which keeps both substr calls
        // within the text.
        if (d.size() != 3 || d[1] != '-') return false;
        const auto d1 = Number(d.substr(0, 1), 1, 6);
        const auto d2 = Number(d.substr(2, 1), 1, 6);
        if (!d1 || !d2) return false;
        e.die1 = *d1;
        e.die2 = *d2;
        if (value == "cannot move") {
            e.kind = RecordEventKind::CannotMove;
        } else {
            auto steps = ParseMove(value);
            if (!steps) return false;
            e.kind = RecordEventKind::Move;
            e.steps = std::move(*steps);
        }
        g.events.push_back(std::move(e));
        return true;
    }
    if (value == "doubles") {
        e.kind = RecordEventKind::Double;
    } else if (value == "drops") {
        e.kind = RecordEventKind::Drop;
    } else if (value == "concedes") {
        e.kind = RecordEventKind::Concede;
    } else if (value == "closed out") {
        e.kind = RecordEventKind::ClosedOut;
    } else if (value == "suspends") {
        e.kind = RecordEventKind::Suspend;
    } else if (value == "resumes") {
        e.kind = RecordEventKind::Resume;
    } else if (value.find("takes,") != std::string::npos) {
        const std::vector<std::string> w = Words(value);
        // The search above finds "takes," anywhere in the value; here it must also be the first
        // word, with the cube after it.
        if (w.size() < 3 || w[0] != "takes,") return false;
        e.kind = RecordEventKind::Take;
        if (!ParseCube(w, 1, e.cubeValue, e.cubeOwner)) return false;
    } else {
        return false;
    }
    g.events.push_back(e);
    return true;
}

}  // namespace

// The cube changes hands only on a take, so the last take decides and a double that was dropped
// does not count. A game resumed at 2 with a later take at 4 ends at 4.
int GameRecord::FinalCube() const {
    int cube = resumedAt ? resumedCubeValue : 1;
    for (const RecordEvent& e : events)
        if (e.kind == RecordEventKind::Take) cube = e.cubeValue;
    return cube;
}

// Counts a turn without a legal move too, but not the opening roll or cube actions.
int GameRecord::MoveCount() const {
    int n = 0;
    for (const RecordEvent& e : events)
        if (e.kind == RecordEventKind::Move || e.kind == RecordEventKind::CannotMove) ++n;
    return n;
}

// Only the last event counts: a suspension followed by a resume, or by any other event, is no
// longer one.
bool GameRecord::Suspended() const {
    return !result && !events.empty() && events.back().kind == RecordEventKind::Suspend;
}

std::string GameHeaderLines(const GameRecord& game) {
    std::string t = "game: " + game.started + "\n";
    t += "player: " + game.player + "\n";
    t += std::string("direction: ") + (game.clockwise ? "clockwise" : "counterclockwise") + "\n";
    t += std::string("doubling: ") + OnOff(game.doubling) + "\n";
    t += std::string("doubles defeated: ") + OnOff(game.doublesDefeated) + "\n";
    t += "level: " + game.level + "\n";
    if (game.match.IsMatch()) {
        const MatchScore& m = game.match;
        t += "match: " + std::to_string(m.length) + " " + std::to_string(m.human) + " " +
             std::to_string(m.computer) + (m.crawford ? " crawford" : "") + "\n";
    }
    if (game.resumedAt) {
        t += "resumed at: " + BoardText(*game.resumedAt) + "\n";
        // CubeText begins with "cube ", five characters that are cut off because the key already
        // says it.
        t += "cube: " + CubeText(game.resumedCubeValue, game.resumedCubeOwner).substr(5) + "\n";
    }
    return t;
}

std::string EventLine(const RecordEvent& e) {
    const std::string who = Side(e.player);
    const std::string dice = std::to_string(e.die1) + "-" + std::to_string(e.die2);
    switch (e.kind) {
        case RecordEventKind::Opening:
            return "opening: computer " + std::to_string(e.die1) + ", human " +
                   std::to_string(e.die2) + "\n";
        case RecordEventKind::Move:
            return who + " " + dice + ": " + FormatMove(e.steps) + "\n";
        case RecordEventKind::CannotMove:
            return who + " " + dice + ": cannot move\n";
        case RecordEventKind::ClosedOut:
            return who + ": closed out\n";
        case RecordEventKind::Double:
            return who + ": doubles\n";
        case RecordEventKind::Take:
            return who + ": takes, " + CubeText(e.cubeValue, e.cubeOwner) + "\n";
        case RecordEventKind::Drop:
            return who + ": drops\n";
        case RecordEventKind::Concede:
            return who + ": concedes\n";
        case RecordEventKind::Suspend:
            return who + ": suspends\n";
        case RecordEventKind::Resume:
            return who + ": resumes\n";
    }
    // Reached only by a value outside the listed kinds, which then adds no line.
    return {};
}

// The "end" line is written together with the result, so a game without a result has neither. The
// comma after the kind is part of the word ParseLine compares.
std::string ResultLines(const RecordResult& r) {
    return std::string("result: ") + Side(r.winner) + " wins " + KindName(r.kind) + ", " +
           std::to_string(r.points) + (r.points == 1 ? " point" : " points") + "\nend\n";
}

std::string FormatGame(const GameRecord& game) {
    std::string t = GameHeaderLines(game);
    for (const RecordEvent& e : game.events) t += EventLine(e);
    if (game.result) t += ResultLines(*game.result);
    return t;
}

// Holds a reference to the stream's buffer, so the stream must outlive the reader. Reading starts
// where the stream stands, and a limit counts bytes from there.
RecordReader::RecordReader(std::istream& in, std::optional<std::uintmax_t> limit)
    : in_(*in.rdbuf()), left_(limit), buffer_(4096) {}

// Replaces the used-up buffer with the next block, so it may be called only when pos_ has reached
// end_. With a limit of 5000 it asks for 4096 bytes, then 904, and then reports the end.
bool RecordReader::Fill() {
    std::size_t want = buffer_.size();
    if (left_) want = static_cast<std::size_t>(std::min<std::uintmax_t>(want, *left_));
    if (want == 0) return false;
    const std::streamsize got = in_.sgetn(buffer_.data(), static_cast<std::streamsize>(want));
    if (got <= 0) return false;
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    if (left_) *left_ -= end_;
    return true;
}

bool RecordReader::ReadLine() {
    line_.clear();
    complete_ = false;
    // Noted before any byte of the line is taken, so it is the line's offset from where reading
    // began.
    lineStart_ = read_;
    bool any = false;
    // A line may span several blocks: the loop goes on appending until a newline is found or the
    // input ends.
    while (pos_ < end_ || Fill()) {
        any = true;
        const char* start = buffer_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
        const std::size_t n =
            static_cast<std::size_t>((newline ? newline : buffer_.data() + end_) - start);
        // The rest of a line far longer than any the game writes is not kept.
        line_.append(start, std::min(n, LongestRecordLine - line_.size()));
        // The newline and any characters that were not kept count as well, so the offsets of later
        // lines stay right after an overlong one.
        const std::size_t taken = n + (newline ? 1 : 0);
        pos_ += taken;
        read_ += taken;
        if (newline) {
            complete_ = true;
            break;
        }
    }
    // Text after the last newline, or a line the limit cuts through, is still returned, but Next
    // will not take it as a good line.
    if (any && !complete_) cutShort_ = true;
    return any;
}

// Collects lines into current_ until the next game's first line or the end of the input, then
// hands that game over. False means no game is left; a damaged game is still handed over, with
// what was read before the damage.
bool RecordReader::Next(GameRecord& game, RecordLines& lines) {
    for (;;) {
        // A pending line is one an earlier pass looked at without using it, so it is neither read
        // nor counted again.
        if (!pending_) {
            if (!ReadLine()) break;
            ++number_;
            pending_ = true;
        }
        std::string& line = line_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            pending_ = false;
            continue;
        }
        // Splits at the first ": " only, so a value may contain one itself: "player: A: B" gives
        // the value "A: B".
        const auto colon = line.find(": ");
        // Kept between lines, so that a line's words cost no allocation.
        std::string& key = key_;
        std::string& value = value_;
        key.assign(line, 0, colon);
        if (colon == std::string::npos)
            value.clear();
        else
            value.assign(line, colon + 2);
        if (complete_ && colon != std::string::npos && key == "game") {
            // A game's first line ends the game before it, which is handed over
            // first; the line is read again for the next.
            if (current_) break;
            current_ = GameRecord{};
            current_->started = value;
            currentLines_ = {number_, {}, 0, lineStart_};
            skipping_ = false;
            ended_ = false;
            pending_ = false;
            continue;
        }
        pending_ = false;
        // After a bad line the rest is passed over up to the next game's first line, as later
        // events could no longer be trusted to follow from earlier ones.
        if (skipping_) continue;
        // A line counts only if it is whole, a game has begun and that game's "end" has not been
        // seen.
        bool ok = complete_ && current_ && !ended_;
        if (ok && line == "end") {
            // An "end" without a result before it is damage. Once a result is there, "end" is the
            // only line still accepted.
            ok = current_->result.has_value();
            ended_ = ok;
        } else if (ok) {
            const std::size_t events = current_->events.size();
            ok =
                colon != std::string::npos && !current_->result && ParseLine(key, value, *current_);
            // One line number is stored for each event added, so index i in the lines belongs to
            // event i.
            if (ok && current_->events.size() > events) currentLines_.events.push_back(number_);
            if (ok && current_->result) currentLines_.result = number_;
        }
        if (!ok) {
            damaged_ = true;
            // Stray lines after "end" make the file damaged but not the finished game before them.
            if (current_ && !ended_) current_->damaged = true;
            skipping_ = true;
        }
    }
    if (!current_) return false;
    game = std::move(*current_);
    lines = std::move(currentLines_);
    // A moved-from optional still holds a value; without the reset, the next call would take it
    // for an open game and hand it over again.
    current_.reset();
    return true;
}

RecordFileContent ReadRecords(std::istream& in, std::optional<std::uintmax_t> limit) {
    RecordFileContent out;
    RecordReader reader(in, limit);
    GameRecord game;
    RecordLines lines;
    while (reader.Next(game, lines)) {
        // Moving out of `game` and `lines` is fine here, as Next assigns both whole before it
        // returns true.
        out.games.push_back(std::move(game));
        out.lines.push_back(std::move(lines));
    }
    out.damaged = reader.Damaged();
    out.cutShort = reader.CutShort();
    return out;
}

RecordFileContent ParseRecords(const std::string& text) {
    std::istringstream in(text);
    return ReadRecords(in);
}

// Plays the moves without comparing them with the dice; UnplayableMove does that as well. Other
// events do not change the board.
std::optional<Position> ReplayRecord(const GameRecord& game) {
    Position p = game.resumedAt ? *game.resumedAt : StartingPosition();
    for (const RecordEvent& e : game.events)
        if (e.kind == RecordEventKind::Move && !PlaySteps(p, e.player, e.steps))
            return std::nullopt;
    return p;
}

namespace {

// Each step of a move goes the distance of a die of its roll, each die used
// once (a double four times), or bears off with a die larger than the
// distance.
bool StepsFitTheDice(const RecordEvent& e) {
    // The first two entries are the roll, and for a double all four hold the same number. Only the
    // first `count` entries are used below.
    std::array<int, 4> all{e.die1, e.die2, e.die1, e.die1};
    const std::size_t count = e.die1 == e.die2 ? 4 : 2;
    if (e.steps.size() > count) return false;
    const std::span<int> dice(all.data(), count);
    // next_permutation visits every order only when it starts from the sorted one.
    std::sort(dice.begin(), dice.end());
    do {
        bool fits = true;
        // Steps are matched with dice in order, and dice left over are ignored. For a roll of 5-3
        // and the single step 8 to 3, the distance 5 fails against the order 3, 5 and fits 5, 3.
        for (std::size_t i = 0; i < e.steps.size() && fits; ++i) {
            const int distance = e.steps[i].from - e.steps[i].to;
            fits =
                distance == dice[i] || (e.steps[i].to == 0 && distance > 0 && distance < dice[i]);
        }
        if (fits) return true;
    } while (std::next_permutation(dice.begin(), dice.end()));
    return false;
}

}  // namespace

// Returns the index of the first move that does not fit its dice or cannot be played, or nothing
// when all can. `end` may be null and is written only when every move was played.
std::optional<std::size_t> UnplayableMove(const GameRecord& game, Position* end) {
    Position p = game.resumedAt ? *game.resumedAt : StartingPosition();
    for (std::size_t i = 0; i < game.events.size(); ++i) {
        const RecordEvent& e = game.events[i];
        if (e.kind != RecordEventKind::Move) continue;
        if (!StepsFitTheDice(e) || !PlaySteps(p, e.player, e.steps)) return i;
    }
    if (end) *end = p;
    return std::nullopt;
}

std::optional<RecordResult> ResultOfPlay(const GameRecord& game) {
    const std::optional<Position> end = ReplayRecord(game);
    if (!end) return std::nullopt;
    return ResultOfPlayAt(game, *end);
}

// Takes the board already reached, sparing a second replay. A concession or a drop as the last
// event decides the game; otherwise a side must have borne off all 15 checkers, or there is no
// result.
std::optional<RecordResult> ResultOfPlayAt(const GameRecord& game, const Position& reached) {
    const Position* end = &reached;
    const auto other = [](int player) { return player == Computer ? Human : Computer; };
    int winner = Nobody;
    bool conceded = false;
    const RecordEvent* last = game.events.empty() ? nullptr : &game.events.back();
    if (last && last->kind == RecordEventKind::Concede) {
        winner = other(last->player);
        conceded = true;
    } else if (last && last->kind == RecordEventKind::Drop) {
        // The double dropped was the winner's, just before.
        const std::size_t n = game.events.size();
        // A drop must directly follow the other side's double, so a record with anything between
        // them gives no result.
        if (n < 2 || game.events[n - 2].kind != RecordEventKind::Double ||
            game.events[n - 2].player != other(last->player))
            return std::nullopt;
        winner = other(last->player);
    } else {
        for (int side : {Computer, Human})
            if (end->Off[side].Count == 15) winner = side;
        if (winner == Nobody) return std::nullopt;
    }
    // FinalCube leaves out a dropped double: when the first double of a game starting at 1 is
    // dropped, the cube passed on is 1.
    const GameResult r = ScoreGame(*end, winner, conceded, game.FinalCube());
    return RecordResult{winner, r.kind, r.points};
}

bool SameBoard(const Position& a, const Position& b) {
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& x = a.Pt(i);
        const PointSlot& y = b.Pt(i);
        // The owner of an empty point is ignored, because both boards show nothing there.
        if (x.Count != y.Count || (x.Count > 0 && x.Owner != y.Owner)) return false;
    }
    for (int p : {Computer, Human})
        if (a.Bar[p].Count != b.Bar[p].Count || a.Off[p].Count != b.Off[p].Count) return false;
    return true;
}

std::optional<RecordFileContent> ReadRecordFile(const fs::path& path,
                                                std::optional<std::uintmax_t> limit) {
    std::ifstream f;
    if (!OpenRecordFile(path, f)) return std::nullopt;
    RecordFileContent content = ReadRecords(f, limit);
    if (f.bad()) return std::nullopt;
    return content;
}

bool OpenRecordFile(const fs::path& path, std::ifstream& f) { return OpenForReading(path, f); }

// Cuts the file back to just after its last newline, so that text added later starts on a line of
// its own. A file that already ends with a newline is left alone, and one without any is cut to
// nothing.
std::error_code CutUnfinishedLine(const fs::path& path) {
    if (std::error_code ec = RefusedFile(path)) return ec;
    std::error_code ec;
    // RefusedFile has nothing against a missing file, so that case is caught here.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)))
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::ifstream f(path, std::ios::in | std::ios::binary);
    if (!f.is_open()) return StreamError();
    // From the end backwards, a step at a time, to the last line's end.
    std::uintmax_t end = fs::file_size(path, ec);
    if (ec) return ec;
    std::uintmax_t keep = 0;
    bool last = true;
    std::vector<char> buffer(4096);
    while (end > 0) {
        // A file of 10000 bytes is read first from 5904 to 10000, then from 1808 to 5904, and last
        // from 0 to 1808.
        const std::uintmax_t from = end > buffer.size() ? end - buffer.size() : 0;
        const auto n = static_cast<std::streamsize>(end - from);
        f.seekg(static_cast<std::streamoff>(from));
        f.read(buffer.data(), n);
        if (f.gcount() != n) return std::make_error_code(std::errc::io_error);
        // Only the first block read holds the file's last byte, so `last` keeps later blocks from
        // taking this exit.
        if (last && buffer[static_cast<std::size_t>(n - 1)] == '\n') return {};
        last = false;
        bool found = false;
        for (auto i = static_cast<std::size_t>(n); i > 0 && !found; --i)
            if (buffer[i - 1] == '\n') {
                // The newline itself is kept: found at index 99 of a block from 5904, i is 100 and
                // the new length 6004.
                keep = from + i;
                found = true;
            }
        if (found) break;
        end = from;
    }
    f.close();
    return CutFileAt(path, keep);
}

}  // namespace lodrin
