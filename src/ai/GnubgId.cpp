// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/GnubgId.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ai/Base64.h"
#include "ai/PositionId.h"
#include "game/GameSetup.h"
#include "game/Rules.h"

namespace lodrin::engine {

namespace {

constexpr std::size_t MatchKeyBytes = 9;

// Player numbers of the ID for our player codes, and back.
int IdPlayer(int player) { return player == Computer ? 0 : 1; }
int OurPlayer(int idPlayer) { return idPlayer == 0 ? Computer : Human; }

class BitWriter {
public:
    // Appends `width` bits of `value`, least significant first.
    void Put(unsigned value, int width) {
        for (int i = 0; i < width; ++i, ++bit_)
            if ((value >> i) & 1u)
                key_[static_cast<std::size_t>(bit_ / 8)] |=
                    static_cast<std::uint8_t>(1u << (bit_ % 8));
    }
    const std::vector<std::uint8_t>& Key() const { return key_; }

private:
    std::vector<std::uint8_t> key_ = std::vector<std::uint8_t>(MatchKeyBytes, 0);
    int bit_ = 0;
};

class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& key) : key_(key) {}
    unsigned Take(int width) {
        unsigned value = 0;
        for (int i = 0; i < width; ++i, ++bit_)
            value |= ((key_[static_cast<std::size_t>(bit_ / 8)] >> (bit_ % 8)) & 1u) << i;
        return value;
    }

private:
    const std::vector<std::uint8_t>& key_;
    int bit_ = 0;
};

unsigned CubeLog(int cubeValue) {
    unsigned log = 0;
    while (log < 15 && (2 << log) <= cubeValue) ++log;
    return log;
}

// The human's board before the steps in `steps` (the human's MoveList, hit
// records included), taken back in reverse order as Undo does; nullopt when
// the list does not fit the board.
std::optional<Position> BeforeHumanSteps(Position p, const MoveList& steps) {
    auto add = [](PointSlot& s, int n) {
        s.Count = static_cast<std::int16_t>(s.Count + n);
        return s.Count >= 0;
    };
    for (int k = steps.Count; k >= 1; --k) {
        const int from = steps.Entry(k).From;
        const int to = steps.Entry(k).To;
        bool fits = Position::InRange(from) && Position::InRange(to);
        if (!fits) return std::nullopt;
        if (from == 0) {  // entered from the bar
            fits = add(p.Bar[Human], 1) && add(p.Pt(to), -1);
        } else if (to == 0) {  // the record of a hit on `from`
            fits = add(p.Bar[Computer], -1) && add(p.Pt(from), 1);
            p.Pt(from).Owner = Computer;
        } else if (to < 0) {  // borne off
            fits = add(p.Off[Human], -1) && add(p.Pt(from), 1);
            p.Pt(from).Owner = Human;
        } else {
            fits = add(p.Pt(to), -1) && add(p.Pt(from), 1);
            p.Pt(from).Owner = Human;
        }
        if (!fits) return std::nullopt;
    }
    return p;
}

}  // namespace

std::string MatchId(const GnubgState& s) {
    BitWriter w;
    w.Put(CubeLog(s.cubeValue), 4);
    w.Put(s.cubeOwner == Nobody ? 3u : static_cast<unsigned>(IdPlayer(s.cubeOwner)), 2);
    const auto onRoll = static_cast<unsigned>(IdPlayer(s.onRoll));
    w.Put(onRoll, 1);
    w.Put(s.match.IsMatch() && s.match.crawford ? 1u : 0u, 1);
    w.Put(1, 3);  // a game is being played
    w.Put(onRoll, 1);
    w.Put(0, 1);  // no double offered
    w.Put(0, 2);  // no resignation offered
    w.Put(static_cast<unsigned>(s.die1), 3);
    w.Put(static_cast<unsigned>(s.die2), 3);
    // Money play: length and scores 0.
    const bool match = s.match.IsMatch();
    w.Put(match ? static_cast<unsigned>(s.match.length) : 0u, 15);
    w.Put(match ? static_cast<unsigned>(s.match.computer) : 0u, 15);
    w.Put(match ? static_cast<unsigned>(s.match.human) : 0u, 15);
    return ToBase64(w.Key());
}

std::string GnubgId(const GnubgState& s) {
    return PositionId(s.board, s.onRoll) + ":" + MatchId(s);
}

std::optional<GnubgState> FromGnubgId(const std::string& id, std::string& error) {
    const auto colon = id.find(':');
    if (colon == std::string::npos) {
        error = "GNUbg ID must be a position ID and a match ID joined by ':'";
        return std::nullopt;
    }
    const std::string matchId = id.substr(colon + 1);
    if (matchId.size() != Base64Length(MatchKeyBytes)) {
        error = "match ID must have 12 characters";
        return std::nullopt;
    }
    const auto key = FromBase64(matchId, MatchKeyBytes);
    if (!key) {
        error = "invalid character in match ID";
        return std::nullopt;
    }
    BitReader r(*key);
    GnubgState s;
    s.cubeValue = 1 << r.Take(4);
    const unsigned owner = r.Take(2);
    if (owner == 2) {
        error = "match ID has no valid cube owner";
        return std::nullopt;
    }
    s.cubeOwner = owner == 3 ? Nobody : OurPlayer(static_cast<int>(owner));
    const unsigned onRoll = r.Take(1);
    s.onRoll = OurPlayer(static_cast<int>(onRoll));
    const unsigned crawford = r.Take(1);
    const unsigned gameState = r.Take(3);
    const unsigned turn = r.Take(1);
    const unsigned doubleOffered = r.Take(1);
    const unsigned resignation = r.Take(2);
    s.die1 = static_cast<int>(r.Take(3));
    s.die2 = static_cast<int>(r.Take(3));
    const bool rolled = s.die1 != 0 || s.die2 != 0;
    if (s.die1 > 6 || s.die2 > 6 || (rolled && (s.die1 == 0 || s.die2 == 0))) {
        error = "match ID has invalid dice";
        return std::nullopt;
    }
    s.match.length = static_cast<int>(r.Take(15));
    const auto score0 = static_cast<int>(r.Take(15));
    const auto score1 = static_cast<int>(r.Take(15));
    // A money session may carry the session's scores: they are not the
    // game's, and go unread.
    if (s.match.IsMatch()) {
        s.match.computer = score0;
        s.match.human = score1;
        s.match.crawford = crawford != 0;
    } else if (crawford != 0) {
        error = "match ID has a Crawford game in money play";
        return std::nullopt;
    }
    if (r.Take(8 * static_cast<int>(MatchKeyBytes) - 66) != 0) {
        error = "match ID has bits set beyond its fields";
        return std::nullopt;
    }
    // Only a game in play, with nothing offered and the side on roll to act,
    // is a position the game can hold.
    if (gameState != 1) {
        error = "match ID has no game in play";
        return std::nullopt;
    }
    if (doubleOffered != 0) {
        error = "match ID has a double offered";
        return std::nullopt;
    }
    if (resignation != 0) {
        error = "match ID has a resignation offered";
        return std::nullopt;
    }
    if (turn != onRoll) {
        error = "match ID has the turn with the side not on roll";
        return std::nullopt;
    }
    const auto board = PositionFromId(id.substr(0, colon), s.onRoll, error);
    if (!board) return std::nullopt;
    s.board = *board;
    if (const auto refusal = GnubgStateRefusal(s)) {
        error = *refusal;
        return std::nullopt;
    }
    return s;
}

std::optional<GnubgState> FromPastedText(const std::string& text, std::string& error) {
    // Looked at only while short enough to be an ID, so that a long text is
    // turned away at once whatever it holds.
    if (text.size() > kLongestPastedText) {
        error = "the text is " + std::to_string(text.size()) + " characters long";
        return std::nullopt;
    }
    constexpr const char* kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        error = "the text is empty";
        return std::nullopt;
    }
    const std::string id = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (id.find(':') != std::string::npos) return FromGnubgId(id, error);
    GnubgState s;
    const auto board = PositionFromId(id, Human, error);
    if (!board) return std::nullopt;
    s.board = *board;
    if (const auto refusal = GnubgStateRefusal(s)) {
        error = *refusal;
        return std::nullopt;
    }
    return s;
}

std::optional<std::string> GnubgStateRefusal(const GnubgState& s) {
    // A cube is only ever owned after a double, so at 2 or more.
    if (s.cubeOwner != Nobody && s.cubeValue == 1) return "a cube of 1 cannot be owned";
    if (s.board.Off[Computer].Count >= 15 || s.board.Off[Human].Count >= 15)
        return "the game is over";
    const MatchScore& m = s.match;
    if (m.length < 0 || m.length > kLongestMatch)
        return "match length must be 0 (money play) to " + std::to_string(kLongestMatch);
    if (!m.IsMatch()) return std::nullopt;
    if (m.computer < 0 || m.human < 0 || m.Over()) return "a score must be below the match length";
    const bool computerShort = m.computer == m.length - 1;
    const bool humanShort = m.human == m.length - 1;
    if (m.crawford && !(m.length > 1 && computerShort != humanShort))
        return "a Crawford game needs one side, and only one, a point short of the match";
    if (m.crawford && (s.cubeValue != 1 || s.cubeOwner != Nobody))
        return "nobody may double in the Crawford game";
    return std::nullopt;
}

std::string GnubgIdOfGame(const GameState& g, TurnPhase phase, const MatchScore& match) {
    GnubgState s;
    s.match = match;
    s.onRoll = g.Turn == Computer ? Computer : Human;
    s.cubeValue = g.CubeValue;
    s.cubeOwner = g.CubeOwner == Computer || g.CubeOwner == Human ? g.CubeOwner : Nobody;
    s.board = g.Board;
    // The human's dice are there to play from the roll until the move is
    // complete, also while the larger-die rule waits for Undo and while a
    // suggestion is shown or a typed step's piece travels.
    const bool humanMoving = phase == TurnPhase::Moving || phase == TurnPhase::Stepping ||
                             phase == TurnPhase::LargerDieRefused ||
                             phase == TurnPhase::SuggestionShown || phase == TurnPhase::Gliding;
    if (phase == TurnPhase::Replay) {
        // The board on the screen is the replay's; the game stands after
        // the computer's last move, with the human to roll.
        s.onRoll = Human;
        s.board = g.SavedBoard;
        for (int i = 1; i <= g.LastMoveList.Count; ++i)
            ApplyStepOn(s.board, Computer, g.LastMoveList.Entry(i).From,
                        g.LastMoveList.Entry(i).To);
    } else if (phase == TurnPhase::OpeningRoll) {
        // Nobody is on roll yet: the board as it stands, without dice.
    } else if (s.onRoll == Computer) {
        s.board = g.SavedBoard;
    } else if (phase == TurnPhase::MoveComplete) {
        // The human's move is complete and waits for Commit: the computer
        // rolls next.
        s.onRoll = Computer;
    } else if (humanMoving || g.MoveList.Count > 0) {
        // Rolled and moving, or stopped by the larger-die rule until Undo.
        if (const auto before = BeforeHumanSteps(g.Board, g.MoveList)) s.board = *before;
        s.die1 = g.Dice(1);
        s.die2 = g.Dice(2);
    }
    return GnubgId(s);
}

}  // namespace lodrin::engine
