// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games in the real window: the application object with the real main
// view and Qt platform, every move of the human a mouse gesture sent to the
// board's widgets at the pixels of its points, every box answered by a
// watcher as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "display/BoardGeometry.h"
#include "flow/Game.h"
#include "flow/Phase.h"
#include "game/Rules.h"
#include "platform/Platform.h"
#include "qt/MainView.h"
#include "qt/PieceOverlay.h"
#include "qt/PreferencesView.h"
#include "qt/QtApp.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"
#include "store/GameRecord.h"
#include "store/History.h"
#include "store/MatExport.h"
#include "support/Gnubg.h"
#include "ui/MainWindow.h"

namespace lodrin::qt {
namespace {

void SendMouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, at, w.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A left click in the middle of a widget.
void Click(QWidget& w) {
    const QPointF at(w.width() / 2.0, w.height() / 2.0);
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Answers every box the game shows, as the user of these games would: the
// name "Ann", the preferences as offered, "Shall we play?" and a double of
// the computer Yes, "Play again?" as told, everything else OK. It notes the
// text of every message box.
class BoxAnswerer {
public:
    std::vector<std::string> texts;
    // The main window: every box must be a transient window of it (or of a
    // box over it), which is how a desktop that places windows itself
    // (Wayland) knows to open the box over the game.
    QWidget* mainWindow = nullptr;
    std::vector<bool> playAgain;          // the answers to "Play again?", in turn; then No
    std::function<void()> onPreferences;  // runs as the preferences show
    QString direction;                    // the caption of the direction to click, or empty
    QString opponent;                     // the caption of the opponent to click, or empty
    QString match;                        // the match to choose while the choice is free

    explicit BoxAnswerer(QtPlatform& platform) : platform_(platform) {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

private:
    void Answer() {
        QDialog* d = platform_.TopDialog();
        if (!d || !d->isVisible() || d == last_) return;
        last_ = d;
        if (mainWindow) {
            const QWindow* owner =
                d->windowHandle() ? d->windowHandle()->transientParent() : nullptr;
            while (owner && owner != mainWindow->windowHandle()) owner = owner->transientParent();
            EXPECT_NE(owner, nullptr) << d->metaObject()->className() << " is not over the game";
        }
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            const std::string text = box->text().toStdString();
            texts.push_back(text);
            bool yes = text.find("Shall we play?") != std::string::npos ||
                       text.find("Next game?") != std::string::npos ||
                       text == "I would like to double. Accept?";
            if (text.find("Play again?") != std::string::npos) {
                yes = !playAgain.empty() && playAgain.front();
                if (!playAgain.empty()) playAgain.erase(playAgain.begin());
            }
            for (QAbstractButton* b : box->buttons()) {
                const QString caption = b->text();
                if (box->buttons().size() == 1 || (yes && caption == "&Yes") ||
                    (!yes && caption == "&No")) {
                    Click(*b);
                    return;
                }
            }
            ADD_FAILURE() << "no button to answer " << text;
            return;
        }
        // The splash at start-up closes itself.
        if (qobject_cast<SplashView*>(d)) return;
        if (auto* name = qobject_cast<UNameView*>(d)) {
            name->Combo()->setEditText(QStringLiteral("Ann"));
            Click(*name->OKButton());
            return;
        }
        if (qobject_cast<PreferencesView*>(d)) {
            if (onPreferences) onPreferences();
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
                if (!direction.isEmpty() && b->text() == direction) Click(*b);
                // The option's caption is short in a wide button: clicked
                // on its round mark rather than in the button's middle.
                if (!opponent.isEmpty() && b->text() == opponent) {
                    const QPointF mark(b->height() / 2.0, b->height() / 2.0);
                    SendMouse(*b, QEvent::MouseButtonPress, mark, Qt::LeftButton, Qt::LeftButton);
                    SendMouse(*b, QEvent::MouseButtonRelease, mark, Qt::LeftButton, Qt::NoButton);
                }
            }
            // The match is chosen from its list as a user does: the row
            // activated.
            for (QComboBox* combo : d->findChildren<QComboBox*>()) {
                const int row = combo->findText(match);
                if (!match.isEmpty() && combo->isEnabled() && row >= 0) {
                    combo->setCurrentIndex(row);
                    emit combo->activated(row);
                }
            }
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text().remove('&') == "OK") {
                    Click(*b);
                    return;
                }
        }
        ADD_FAILURE() << "an unexpected window " << d->metaObject()->className();
        d->done(QDialog::Rejected);
    }

    QtPlatform& platform_;
    QTimer timer_;
    QPointer<QDialog> last_;
};

// The Qt platform, noting the pieces the animation floats over the board
// where the pointer cannot carry them (Wayland), and whether the overlay
// showed each.
class WatchedPlatform : public QtPlatform {
public:
    using QtPlatform::QtPlatform;
    MainView* view = nullptr;
    int floating = 0;
    int floatingSeen = 0;
    void ShowFloatingPiece(const FloatingPiece& piece) override {
        QtPlatform::ShowFloatingPiece(piece);
        ++floating;
        if (view && view->Overlay() && view->Overlay()->PieceShown()) ++floatingSeen;
    }
};

// Whether a message is one such a game shows.
bool Expected(const std::string& text);

class WholeGameRig : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::optional<QtSettingsStore> settings;
    std::optional<WatchedPlatform> platform;
    std::optional<Game> game;
    std::optional<MainView> view;
    std::optional<BoxAnswerer> boxes;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        RegisterFormViews();
        settings.emplace(dir.path() + "/settings");
        // The fastest speeds a user can choose.
        for (const char* key : {"Ann.Dice", "Ann.Other", "Ann.Pieces"})
            settings->SaveSetting("Lodrin", "Speed", key, "1");
        // The Expert's networks in the program's folder, read as the game
        // starts.
        for (const QString& name : {QStringLiteral("expert.net"), QStringLiteral("race.net")})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(LODRIN_PROGRAM_FOLDER "/") + name, dir.filePath(name)));
        platform.emplace(*settings);
        platform->terminate = [] { throw ProgramEnded{}; };
        game.emplace(*platform, *settings, dir.path().toStdString(), dir.path().toStdString());
        view.emplace(game->Main(), *game, *platform, dir.path());
        platform->SetMainWindow(&*view);
        platform->view = &*view;
        game->ShowMainWindow = [this] { view->show(); };
        boxes.emplace(*platform);
        boxes->mainWindow = &*view;
        // Start-up has loaded the speeds of the settings when it shows the
        // preferences; the pauses are then made nothing at all, so that two
        // games take seconds. A pause of no length returns at once.
        boxes->onPreferences = [this] {
            EXPECT_TRUE(G().SpeedDice == 1 || G().SpeedDice == 0);
            G().SpeedDice = G().SpeedOther = G().SpeedPieces = 0;
        };
    }
    void TearDown() override {
        boxes.reset();
        platform->SetMainWindow(nullptr);
    }

    GameState& G() { return game->State(); }
    QWidget& W(const std::string& name) {
        QWidget* w = view->WidgetOf(name);
        if (!w) throw std::runtime_error("no widget " + name);
        return *w;
    }

    // The pixel in the middle of a point's column, on its quadrant's area.
    std::pair<QWidget*, QPointF> PointPixel(int point) {
        const GameState& g = G();
        static const char* const areas[] = {"", "picLowerRightBoard", "picLowerLeftBoard",
                                            "picUpperLeftBoard", "picUpperRightBoard"};
        QWidget& area = W(areas[QuadrantOfPoint(g, point)]);
        const double tpp = view->TwipsPerPixel();
        return {&area, QPointF(PieceX(ColumnOfPoint(g.ComputerClockwise, point)) / tpp,
                               QuadrantHeight / 2.0 / tpp)};
    }

    // A drag from a point (0 the human's bar) to a point, or into the bin
    // when `to` is below 1: press, move and release, the release sent to
    // the area where the button went down, in its coordinates, as Qt does.
    void Drag(int from, int to) {
        QWidget* source = nullptr;
        QPointF down;
        if (from == 0) {
            source = &W("picLowerBar");
            down = QPointF(source->width() / 2.0, source->height() / 2.0);
        } else {
            std::tie(source, down) = PointPixel(from);
        }
        QPointF global;
        if (to >= 1) {
            auto [area, at] = PointPixel(to);
            global = area->mapToGlobal(at);
        } else {
            // The bin stands beside the human's home board.
            QWidget& bin = W("picLowerBin");
            global = bin.mapToGlobal(QPointF(bin.width() / 2.0, bin.height() / 2.0));
        }
        const QPointF up = source->mapFromGlobal(global);
        SendMouse(*source, QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
        SendMouse(*source, QEvent::MouseMove, (down + up) / 2, Qt::NoButton, Qt::LeftButton);
        SendMouse(*source, QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
    }

    // The human's choice: the first legal step of the larger unplayed die,
    // else of the smaller, from the farthest point back.
    std::optional<std::pair<int, int>> ChooseStep() {
        const GameState& g = G();
        for (int pass = 0; pass < 2; ++pass) {
            int best = 0;
            for (int i = 1; i <= g.DiceToPlay.Count; ++i) {
                const DieSlot& d = g.DiceToPlay.Slot(i);
                if (d.Used) continue;
                if (pass == 0 ? d.Pips > best : (d.Pips < best || best == 0)) best = d.Pips;
            }
            if (best == 0) return std::nullopt;
            for (int from = 0; from <= 24; ++from) {
                const int source = from == 0 ? 25 : 25 - from;  // the bar, then 24 down to 1
                const bool own = source == 25 ? g.Board.Bar[Human].Count > 0
                                              : g.Board.Pt(source).Owner == Human &&
                                                    g.Board.Pt(source).Count > 0;
                const int at = source == 25 ? 0 : source;
                if (own && IsLegalStep(g, g.Board, Human, at, source - best, g.DiceToPlay))
                    return std::make_pair(at, source - best);
            }
        }
        return std::nullopt;
    }

    bool Enabled(const std::string& name) { return W(name).isEnabled(); }
    std::string Status() { return static_cast<QLineEdit&>(W("txtStatus")).text().toStdString(); }

    int drags = 0, fromBar = 0, intoBin = 0;
    // The human's steps of each committed turn, from its side (25 the bar,
    // 0 off), as dragged.
    std::vector<std::vector<PlayedStep>> humanMoves;
    std::vector<PlayedStep> dragged;

    // Plays until the program ends or the cap of actions; true when it ended.
    bool Play(int cap, int& actions) {
        try {
            game->Form_Load();
            for (actions = 0; actions < cap; ++actions) {
                QApplication::processEvents();
                const GameState& g = G();
                if (g.Turn == Human && DiceRolled(game->Ctx())) {
                    if (const auto step = ChooseStep()) {
                        const int moved = g.MoveList.Count;
                        Drag(step->first, step->second);
                        dragged.push_back({step->first == 0 ? 25 : step->first,
                                           step->second < 1 ? 0 : step->second});
                        ++drags;
                        fromBar += step->first == 0;
                        intoBin += step->second < 1;
                        EXPECT_GT(G().MoveList.Count, moved) << "the drag " << step->first << " to "
                                                             << step->second << " played nothing";
                        EXPECT_TRUE(Enabled("cmdAbort"));
                        const std::string status = Status();
                        EXPECT_TRUE(status == " Move piece(s)" ||
                                    status == " Click 'Commit' or 'Undo'")
                            << status;
                        EXPECT_EQ(Enabled("cmdCommit"), status != " Move piece(s)");
                        continue;
                    }
                }
                if (Enabled("cmdCommit")) {
                    humanMoves.push_back(dragged);
                    dragged.clear();
                    const std::size_t boxesBefore = boxes->texts.size();
                    Click(W("cmdCommit"));
                    // The human's turn again; or a new game the human
                    // opens with the dice of the opening roll.
                    EXPECT_EQ(Status(), DiceRolled(game->Ctx()) ? " Move piece(s)" : " Your turn!")
                        << boxes->texts.size() - boxesBefore << " boxes, the last "
                        << (boxes->texts.empty() ? "" : boxes->texts.back());
                } else if (Enabled("cmdRollDice")) {
                    Click(W("cmdRollDice"));
                    // Dice to play, or the computer has played in the turn
                    // the human had no move for.
                    EXPECT_EQ(Status(), DiceRolled(game->Ctx()) ? " Move piece(s)" : " Your turn!");
                    EXPECT_EQ(Enabled("cmdRollDice"), !DiceRolled(game->Ctx()));
                } else {
                    ADD_FAILURE() << "nothing to do: turn " << g.Turn << ", dice rolled "
                                  << DiceRolled(game->Ctx());
                    return false;
                }
            }
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }

    std::vector<std::int16_t> ScoresFile(const QString& name = QStringLiteral("Ann.SCR")) {
        std::ifstream in(dir.filePath(name).toStdString(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> totals;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            totals.push_back(
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8));
        return totals;
    }

    // A match to `length` points played to its end with the mouse, the
    // program ended at its last box; the record's games and the match
    // file the history's export writes of them.
    struct PlayedMatch {
        std::vector<GameRecord> games;
        MatchScore final;
        std::string mat;
        std::vector<std::string> results;  // the end-of-game boxes
    };
    PlayedMatch PlayMatch(int length, const char* direction) {
        PlayedMatch m;
        boxes->playAgain = {};  // No when the match is over
        boxes->direction = direction;
        boxes->match = QString::fromStdString(std::to_string(length) + "-point match");
        int actions = 0;
        const bool ended = Play(6000 * length + 6000, actions);
        EXPECT_TRUE(ended) << "the program did not end within " << actions << " actions";
        if (!ended) return m;
        for (const std::string& t : boxes->texts) {
            EXPECT_TRUE(Expected(t)) << "an unexpected message: " << t;
            if (t.find("Next game?") != std::string::npos ||
                t.find("Play again?") != std::string::npos)
                m.results.push_back(t);
        }
        EXPECT_FALSE(m.results.empty());
        if (!m.results.empty()) {
            EXPECT_NE(m.results.back().find("won the match to " + std::to_string(length) +
                                            (length == 1 ? " point" : " points")),
                      std::string::npos)
                << m.results.back();
        }
        // The record: every game of the match with the score before it,
        // each the last one's score moved on by its result, the last one
        // winning; no double in the Crawford game.
        const auto record = ReadRecordFile(dir.filePath("Ann.REC").toStdString());
        EXPECT_TRUE(record);
        if (!record) return m;
        m.games = record->games;
        EXPECT_EQ(m.games.size(), m.results.size());
        MatchScore score{length, 0, 0, false};
        for (const GameRecord& played : m.games) {
            EXPECT_EQ(played.match, score);
            if (!played.result) {
                ADD_FAILURE() << "a game without its result";
                return m;
            }
            EXPECT_TRUE(ReplayRecord(played));
            if (played.match.crawford) {
                for (const RecordEvent& e : played.events)
                    EXPECT_NE(e.kind, RecordEventKind::Double) << "a double in the Crawford game";
            }
            score = AfterGame(score, played.result->winner == Human, played.result->points);
        }
        EXPECT_TRUE(score.Over());
        m.final = score;
        // The history lists every game under the one match; its export
        // writes them as that match, each game at its score.
        const HistoryList listed = ListHistory(dir.path().toStdString(), "Ann");
        EXPECT_EQ(listed.games.size(), m.games.size());
        for (const HistoryEntry& e : listed.games) EXPECT_EQ(e.matchNumber, 1);
        std::vector<std::size_t> every(listed.games.size());
        for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
        int written = 0;
        const std::string file = dir.filePath("match.mat").toStdString();
        EXPECT_FALSE(ExportListedGames(file, listed, every, "Ann", written));
        EXPECT_EQ(written, static_cast<int>(every.size()));
        std::ifstream in(file);
        m.mat.assign(std::istreambuf_iterator<char>(in), {});
        const auto mat = ParseMat(m.mat);
        EXPECT_TRUE(mat);
        if (!mat) return m;
        EXPECT_EQ(mat->length, length);
        EXPECT_EQ(mat->games.size(), m.games.size());
        for (std::size_t i = 0; i < std::min(mat->games.size(), m.games.size()); ++i) {
            // The computer in the left column, the user in the right.
            EXPECT_EQ(mat->games[i].scores[0], m.games[i].match.computer) << i;
            EXPECT_EQ(mat->games[i].scores[1], m.games[i].match.human) << i;
            EXPECT_EQ(mat->games[i].crawford, m.games[i].match.crawford) << i;
        }
        // The match counts in the match totals alone, and is no longer kept.
        const std::string won = score.human >= length ? "1 0" : "0 1";
        EXPECT_EQ(settings->GetSetting("Lodrin", "Players", "Ann.MatchTotals", ""),
                  "Standard " + std::to_string(length) + " " + won);
        EXPECT_EQ(settings->GetSetting("Lodrin", "Players", "Ann.Match", "none"), "none");
        for (std::int16_t t : ScoresFile()) EXPECT_EQ(t, 0);
        return m;
    }
};

class WholeGameTest : public WholeGameRig, public ::testing::WithParamInterface<const char*> {};

// Every message of such a game is one of these (the result box and the
// scores box by their endings).
bool Expected(const std::string& text) {
    static const char* const whole[] = {"You have no legal move.",
                                        "You cannot bring your piece in from the bar.",
                                        "I have no legal move.",
                                        "I cannot move.",
                                        "I would like to double. Accept?",
                                        "Thank you.",
                                        "I concede."};
    for (const char* w : whole)
        if (text == w) return true;
    auto ends = [&](const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (text.rfind("My roll: ", 0) == 0 && (ends("I will start!") || ends("You will start!")))
        return true;
    return ends("\n\nShall we play?") || ends("\n\nPlay again?") || ends("\n\nNext game?");
}

// Each direction of play: the human's home board and bin on the right
// ("Cou&nter-clockwise", the computer clockwise) or on the left.
TEST_P(WholeGameTest, ThreeGamesPlayedWithTheMouseEndAndAreScored) {
    boxes->playAgain = {true, true};  // Yes twice, then No
    boxes->direction = GetParam();
    QElapsedTimer clock;
    clock.start();
    int actions = 0;
    const bool ended = Play(3000, actions);
    ASSERT_TRUE(ended) << "the program did not end within " << actions << " actions";

    std::vector<std::string> results;
    for (const std::string& t : boxes->texts) {
        EXPECT_TRUE(Expected(t)) << "an unexpected message: " << t;
        if (t.find("Play again?") != std::string::npos) results.push_back(t);
    }
    ASSERT_EQ(results.size(), 3u);
    EXPECT_GT(drags, 60);
    EXPECT_EQ(G().ComputerClockwise, boxes->direction == "&Clockwise" ? 0 : 1);
    // The last result box shows the totals the file holds.
    const std::vector<std::int16_t> totals = ScoresFile();
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_GT(totals[0] + totals[1], 1);
    const std::string shown = "MY SCORE: " + std::to_string(totals[0]) +
                              "\nYOUR SCORE: " + std::to_string(totals[1]) + "\n\nPlay again?";
    EXPECT_NE(results.back().find(shown), std::string::npos) << results.back();
    // The computer's glides move the pointer where the desktop lets them;
    // elsewhere the overlay shows the carried piece along each glide.
    if (PieceOverlay::PointerMovable()) {
        EXPECT_EQ(platform->floating, 0);
    } else {
        EXPECT_GT(platform->floating, 0);
        EXPECT_EQ(platform->floatingSeen, platform->floating);
    }
    // "Play again?" No saved the 3-D setting on its way out.
    EXPECT_EQ(settings->GetSetting("Lodrin", "ThreeD", "Ann", "unset"), "True");
    // Every game is in the user's record: the points the scores counted,
    // the human's moves as dragged and committed, and the last game's
    // moves lead to the board as it ended.
    const auto record = ReadRecordFile(dir.filePath("Ann.REC").toStdString());
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->damaged);
    ASSERT_EQ(record->games.size(), 3u);
    int won[3] = {0, 0, 0};
    std::vector<std::vector<PlayedStep>> recorded;
    for (const GameRecord& played : record->games) {
        ASSERT_TRUE(played.result);
        won[played.result->winner] += played.result->points;
        EXPECT_EQ(played.player, "Ann");
        EXPECT_EQ(played.clockwise, boxes->direction == "&Clockwise");
        ASSERT_TRUE(ReplayRecord(played));
        EXPECT_TRUE(ExportableAsMatch(played));
        for (const RecordEvent& e : played.events)
            if (e.player == Human && e.kind == RecordEventKind::Move) recorded.push_back(e.steps);
    }
    EXPECT_EQ(won[Computer], totals[0]);
    EXPECT_EQ(won[Human], totals[1]);
    EXPECT_TRUE(SameBoard(*ReplayRecord(record->games.back()), G().Board));
    auto sorted = [](std::vector<PlayedStep> s) {
        for (PlayedStep& p : s) p.hit = false;
        std::sort(s.begin(), s.end(), [](const PlayedStep& a, const PlayedStep& b) {
            return a.from != b.from ? a.from > b.from : a.to > b.to;
        });
        return s;
    };
    // A commit with no step (nothing left to play) is recorded as "cannot move".
    std::vector<std::vector<PlayedStep>> committed;
    for (const auto& m : humanMoves)
        if (!m.empty()) committed.push_back(sorted(m));
    for (auto& m : recorded) m = sorted(m);
    EXPECT_EQ(recorded, committed);
    RecordProperty("drags", drags);
    RecordProperty("fromBar", fromBar);
    RecordProperty("intoBin", intoBin);
    RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
}

// A game against the Expert level, chosen in the preferences: the caption
// names the level,
// its points go to the Expert's totals and the record names the level.
TEST_P(WholeGameTest, AGameAgainstTheExpertEndsAndIsScoredApart) {
    boxes->playAgain = {};  // No after the first game
    boxes->direction = GetParam();
    boxes->opponent = QStringLiteral("E&xpert");
    // Every caption the window shows, as it changes: a sample taken now and
    // then could miss a short game's turns.
    QStringList captions{view->windowTitle()};
    QObject::connect(&*view, &QWidget::windowTitleChanged,
                     [&](const QString& title) { captions.push_back(title); });
    int actions = 0;
    ASSERT_TRUE(Play(3000, actions)) << "the program did not end within " << actions << " actions";
    EXPECT_TRUE(captions.contains(QStringLiteral("Lodrin [Ann] Expert")))
        << captions.join(" | ").toStdString();
    std::vector<std::string> results;
    for (const std::string& t : boxes->texts) {
        EXPECT_TRUE(Expected(t)) << "an unexpected message: " << t;
        if (t.find("Play again?") != std::string::npos) results.push_back(t);
    }
    ASSERT_EQ(results.size(), 1u);
    const std::vector<std::int16_t> totals = ScoresFile(QStringLiteral("Ann.EXS"));
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_GE(totals[0] + totals[1], 1);
    EXPECT_NE(results.back().find("MY SCORE: " + std::to_string(totals[0]) +
                                  "\nYOUR SCORE: " + std::to_string(totals[1])),
              std::string::npos)
        << results.back();
    // The Standard level's totals, made empty for the new user, are left so.
    EXPECT_TRUE(ScoresFile().empty());
    const auto record = ReadRecordFile(dir.filePath("Ann.REC").toStdString());
    ASSERT_TRUE(record);
    ASSERT_EQ(record->games.size(), 1u);
    EXPECT_EQ(record->games[0].level, "Expert");
    ASSERT_TRUE(record->games[0].result);
    EXPECT_TRUE(SameBoard(*ReplayRecord(record->games[0]), G().Board));
}

// A match to three points played to its end with the mouse: each game's
// box says the match's score and asks for the next game, the score stands
// beside the level and in the caption, the record notes each game's score
// before it, and only the match's totals count it.
TEST_P(WholeGameTest, AThreePointMatchIsPlayedToItsEnd) {
    QStringList captions{view->windowTitle()};
    QObject::connect(&*view, &QWidget::windowTitleChanged,
                     [&](const QString& title) { captions.push_back(title); });
    const PlayedMatch m = PlayMatch(3, GetParam());
    ASSERT_FALSE(m.games.empty());
    EXPECT_TRUE(captions.contains(QStringLiteral("Lodrin [Ann], 3-point match 0-0")))
        << captions.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Directions, WholeGameTest,
                         ::testing::Values("Cou&nter-clockwise", "&Clockwise"));

// Matches of other lengths played to their end (one point: no Crawford
// game; five and eleven: a Crawford game whenever a side reaches one point
// short), and their match files read by GNU Backgammon with the same
// length, each game's score and Crawford game and the final score. With
// LODRIN_MATCH_MATS=DIR each match is also written there as
// match-N.mat with match-N.txt, as tools/gnubg_import_check.py reads them.
class WholeMatchTest : public WholeGameRig, public ::testing::WithParamInterface<int> {};

TEST_P(WholeMatchTest, AMatchIsPlayedToItsEndAndImportedAsPlayed) {
    const int length = GetParam();
    const PlayedMatch m = PlayMatch(length, "&Clockwise");
    ASSERT_FALSE(m.games.empty());
    ASSERT_FALSE(m.mat.empty());
    if (const char* keep = std::getenv("LODRIN_MATCH_MATS")) {
        const std::string base = std::string(keep) + "/match-" + std::to_string(length);
        std::ofstream(base + ".mat", std::ios::binary) << m.mat;
        std::ofstream txt(base + ".txt", std::ios::binary);
        for (const GameRecord& g : m.games)
            txt << g.match.computer << " " << g.match.human << " "
                << (g.match.crawford ? "crawford" : "-") << "\n";
        txt << "final " << m.final.computer << " " << m.final.human << "\n";
    }
    const std::string gnubg = lodrin::test::FindGnubg();
    if (gnubg.empty()) GTEST_SKIP() << lodrin::test::NoGnubg;
    const auto read = lodrin::test::GnubgReadMatch(gnubg, dir.path().toStdString(), m.mat);
    ASSERT_TRUE(read.ran) << read.log;
    EXPECT_EQ(read.log.find("nvalid"), std::string::npos) << read.log;
    EXPECT_EQ(read.length, length);
    ASSERT_EQ(read.games.size(), m.games.size()) << read.log;
    for (std::size_t i = 0; i < m.games.size(); ++i) {
        EXPECT_EQ(read.games[i].scores[0], m.games[i].match.computer) << "game " << i + 1;
        EXPECT_EQ(read.games[i].scores[1], m.games[i].match.human) << "game " << i + 1;
        EXPECT_EQ(read.games[i].crawford, m.games[i].match.crawford) << "game " << i + 1;
    }
    const lodrin::test::GnubgGame& last = read.games.back();
    ASSERT_TRUE(last.winner == 0 || last.winner == 1);
    int final[2] = {last.scores[0], last.scores[1]};
    final[last.winner] += last.points;
    EXPECT_EQ(final[0], m.final.computer);
    EXPECT_EQ(final[1], m.final.human);
}

INSTANTIATE_TEST_SUITE_P(Lengths, WholeMatchTest, ::testing::Values(1, 5, 11));

}  // namespace
}  // namespace lodrin::qt
