// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review window (ui/frmReview) over a played game or one position: the
// game's analysis turned into the window's texts, its chart and, for each
// decision, the board as it stood with the move played and the best one,
// and the Expert's best moves for the roll.

#include <optional>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "display/BoardPicture.h"
#include "display/ReviewChart.h"
#include "flow/RowsWorker.h"
#include "store/GameRecord.h"
#include "ui/frmReview.h"

namespace lodrin {

struct Context;

// The colours of the arrows: the move played, and the best one where it
// differs.
inline constexpr Rgb PlayedArrowColour = RGB(60, 140, 255);
inline constexpr Rgb BestArrowColour = RGB(40, 200, 60);

// Where the game stood before each decision: the board, the cube and the
// dice of a move. The game is played again from its start alongside the
// decisions, in the order the analysis made them.
struct ReviewStanding {
    Position board;
    int cubeValue = 1;
    int cubeOwner = Nobody;
};
std::vector<ReviewStanding> StandingsOfGame(const engine::GameTrack& game,
                                            const engine::GameAnalysis& analysis);

// The analysis the review shows: computed when it is asked for, on the
// window's thread, with the Expert's network at 1-ply; nullopt when the
// Expert's network is not available.
std::optional<engine::GameAnalysis> AnalysisForReview(Context& ctx, const engine::GameTrack& game);
// A recorded game's: the analysis kept of it by the game's judge when there
// is one (flow/AnalysisKeeper.h), else computed as above.
std::optional<engine::GameAnalysis> AnalysisForReview(Context& ctx, const GameRecord& game);

// One side's totals as the top of the window says them.
// `match`: the analysis is in chances of the match (a match game's), not
// money equities.
std::string SideSummaryText(const engine::SideSummary& s, int side, bool match = false);
// A decision's line in the list, and written out beside the board.
std::string DecisionRow(const engine::Decision& d, bool match = false);
std::string DecisionHeading(const engine::Decision& d, bool match = false);
// The chart's entries: the human's chances and equity before each decision.
ChartContent ChartOfGame(const engine::GameAnalysis& analysis);
// The chart said in words: where the human's chances began and ended, and
// their lowest and highest points.
std::string ChartText(const ChartContent& chart);
// What stands on a board, from the human's side: "Your pieces: 24 (2),
// 13 (5); on the bar 1; borne off 3. The computer's pieces: ...".
std::string PositionText(const Position& board);

// A game window loaded and wired, the game and its analysis kept by it;
// shown by ShowReview.
class GameReview {
public:
    // The board runs as the game was played when `computerClockwise` is 0
    // or 1, else as the board runs now.
    GameReview(Context& ctx, engine::GameTrack game, engine::GameAnalysis analysis,
               int computerClockwise = -1);
    frmReview& Form() { return form_; }
    // The board of a decision as the window draws it.
    BoardPictureContent BoardOf(int entry) const;
    // The best moves of a decision's roll, or the cube's numbers, worked
    // out now.
    std::vector<std::string> MoveRowsOf(int entry);

private:
    void ShowEntry(int entry);
    // The rows of a move decision as a job for the worker: what it reads,
    // copied.
    RowsWorker::Job MoveRowsJob(int entry) const;

    Context& ctx_;
    BoardSides sides_;
    engine::GameTrack game_;
    engine::GameAnalysis analysis_;
    std::vector<ReviewStanding> standings_;
    ChartContent chart_;
    std::vector<std::optional<std::vector<std::string>>> rows_;
    frmReview form_;
    // Last, so that it goes first and no result reaches a form that has
    // gone.
    RowsWorker worker_;
};

// The row the best moves' list shows while they are worked out.
inline constexpr const char* WorkingRow = "Working out the best moves...";

// Opens the review of a game; says so and opens nothing when the Expert's
// network is not available.
void ShowReview(Context& ctx, const engine::GameTrack& game);
// A recorded game's review, over its kept analysis when there is one.
void ShowReview(Context& ctx, const GameRecord& game);
// "Review last game" of the Scores menu: the newest finished game of the
// user's record (not the game in play).
void ReviewLastGame(Context& ctx);

// A position to review without a game: the side to move, its dice (0 and
// 0 for none: then the best move for each of the 21 rolls is listed) and
// the cube.
struct ReviewPosition {
    Position board;
    int player = Human;
    int die1 = 0;
    int die2 = 0;
    int cubeValue = 1;
    int cubeOwner = Nobody;
    bool doubling = true;
    // Doubles are played four times (else twice, as when the game
    // defeats them).
    bool fourSteps = true;
    // What the window says over the position instead of "A position, you
    // to move.", and a line more after the heading beside the board (a
    // pasted position's ID, the cube's verdict), when not empty.
    std::string about{};
    std::string more{};
};
// The rows of the position's list: the best five moves for its dice (the
// hint's, up to 2-ply), or the best move of each roll at 1-ply.
std::vector<std::string> PositionMoveRows(const engine::NeuralNet& net, const ReviewPosition& p);
void ShowPositionReview(Context& ctx, const ReviewPosition& position);

}  // namespace lodrin
