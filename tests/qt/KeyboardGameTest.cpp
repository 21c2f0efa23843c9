// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played with the keyboard alone in the real window: Alt+R
// rolls, Ctrl+M opens the line where each step is typed, Alt+C commits, and
// every box is answered with its keys. The keys go through Qt's own shortcut
// handling, as a user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/BoardFocus.h"
#include "flow/Game.h"
#include "flow/Phase.h"
#include "game/Rules.h"
#include "qt/MainView.h"
#include "qt/PreferencesView.h"
#include "qt/QtApp.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/ResignView.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"
#include "ui/MainWindow.h"

namespace lodrin::qt {
namespace {

// Answers every box with the keyboard: the name "Ann" typed, the
// preferences with the direction's mnemonic and Alt+O, Yes to "Shall we
// play?" and to the computer's double, No to "Play again?", Enter for every
// other message, and the next typed move into the Type move line.
class KeyAnswerer {
public:
    std::vector<std::string> texts;
    std::string nextMove;  // typed into the next Type move line
    Qt::Key direction{};   // the mnemonic of the direction to choose
    int matchRow = 0;      // the row of the match list to choose while it is free
    int movesTyped = 0;
    std::function<void()> onPreferences;  // runs as the preferences show

    explicit KeyAnswerer(QtPlatform& platform) : platform_(platform) {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

private:
    void Answer() {
        QDialog* d = platform_.TopDialog();
        if (!d || !d->isVisible() || d == last_) return;
        last_ = d;
        d->activateWindow();
        QApplication::setActiveWindow(d);
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            const std::string text = box->text().toStdString();
            texts.push_back(text);
            if (text.find("Play again?") != std::string::npos)
                QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
            else if (text.find("Shall we play?") != std::string::npos ||
                     text.find("Next game?") != std::string::npos ||
                     text == "I would like to double. Accept?")
                QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
            else
                QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        if (qobject_cast<SplashView*>(d)) return;  // it closes itself
        if (auto* name = qobject_cast<UNameView*>(d)) {
            QTest::keyClicks(name->Combo()->lineEdit(), QStringLiteral("Ann"));
            QTest::keyClick(name->Combo()->lineEdit(), Qt::Key_Return);
            return;
        }
        if (qobject_cast<PreferencesView*>(d)) {
            if (onPreferences) onPreferences();
            QTest::keyClick(d, direction, Qt::AltModifier);
            // Alt+P reaches the match list, the arrows choose a row.
            auto* list = d->findChild<QComboBox*>();
            if (matchRow > 0 && list && list->isEnabled()) {
                QTest::keyClick(d, Qt::Key_P, Qt::AltModifier);
                for (int i = list->currentIndex(); i < matchRow; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            }
            QTest::keyClick(d, Qt::Key_O, Qt::AltModifier);
            return;
        }
        // The resignation offered as it opens: a single game, Enter.
        if (qobject_cast<ResignView*>(d)) {
            QTest::keyClick(d, Qt::Key_Return);
            return;
        }
        if (auto* line = qobject_cast<QInputDialog*>(d)) {
            QLineEdit* edit = line->findChild<QLineEdit*>();
            if (!edit) {
                ADD_FAILURE() << "a Type move line without its text box";
                d->done(QDialog::Rejected);
                return;
            }
            ++movesTyped;
            QTest::keyClicks(edit, QString::fromStdString(nextMove));
            QTest::keyClick(edit, Qt::Key_Return);
            return;
        }
        ADD_FAILURE() << "an unexpected window " << d->metaObject()->className();
        d->done(QDialog::Rejected);
    }

    QtPlatform& platform_;
    QTimer timer_;
    QPointer<QDialog> last_;
};

class KeyboardGameTest : public ::testing::TestWithParam<Qt::Key> {
protected:
    QTemporaryDir dir;
    std::optional<QtSettingsStore> settings;
    std::optional<QtPlatform> platform;
    std::optional<Game> game;
    std::optional<MainView> view;
    std::optional<KeyAnswerer> keys;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        RegisterFormViews();
        settings.emplace(dir.path() + "/settings");
        platform.emplace(*settings);
        platform->terminate = [] { throw ProgramEnded{}; };
        game.emplace(*platform, *settings, dir.path().toStdString(), dir.path().toStdString());
        view.emplace(game->Main(), *game, *platform, dir.path());
        platform->SetMainWindow(&*view);
        game->ShowMainWindow = [this] {
            view->show();
            Activate();
        };
        keys.emplace(*platform);
        keys->direction = GetParam();
        // No pauses at all, so that the game takes seconds.
        keys->onPreferences = [this] { G().SpeedDice = G().SpeedOther = G().SpeedPieces = 0; };
    }
    void TearDown() override {
        keys.reset();
        platform->SetMainWindow(nullptr);
    }

    void Activate() {
        view->activateWindow();
        QApplication::setActiveWindow(&*view);
    }
    GameState& G() { return game->State(); }
    // A key of the main window, through its shortcuts and mnemonics.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        Activate();
        QTest::keyClick(view->windowHandle(), key, modifiers);
    }
    // A button's mnemonic: the button goes down at once and is clicked a
    // moment later, when it comes up again.
    void ButtonKey(Qt::Key key, const std::string& name) {
        auto* button = static_cast<QPushButton*>(view->WidgetOf(name));
        Key(key, Qt::AltModifier);
        ASSERT_TRUE(button->isDown())
            << "Alt+" << QKeySequence(key).toString().toStdString() << " did not reach " << name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }, 5000));
    }

    // Plays with keys alone until the program ends: the moves typed, Roll
    // Dice and Commit by their mnemonics; `atRoll` runs at each start of the
    // human's turn before the roll.
    // `atRoll` returns true when it gave a command of its own.
    void PlayByKeys(int cap, int& steps, const std::function<bool()>& atRoll = {}) {
        bool ended = false;
        try {
            game->Form_Load();
            for (int actions = 0; actions < cap; ++actions) {
                QApplication::processEvents();
                const GameState& g = G();
                if (g.Turn == Human && DiceRolled(game->Ctx())) {
                    if (const auto step = ChooseStep()) {
                        const int before = g.MoveList.Count;
                        keys->nextMove = *step;
                        Key(Qt::Key_M, Qt::ControlModifier);
                        ASSERT_GT(G().MoveList.Count, before)
                            << "typed " << *step << " played nothing";
                        ++steps;
                        continue;
                    }
                }
                if (game->Main().cmdCommit.Enabled()) {
                    ButtonKey(Qt::Key_C, "cmdCommit");
                } else if (game->Main().cmdRollDice.Enabled()) {
                    if (atRoll && atRoll()) continue;
                    ButtonKey(Qt::Key_R, "cmdRollDice");
                } else {
                    FAIL() << "nothing to do: turn " << g.Turn << ", dice rolled "
                           << DiceRolled(game->Ctx());
                }
            }
        } catch (const ProgramEnded&) {
            ended = true;
        }
        ASSERT_TRUE(ended) << "the game did not end: " << steps << " steps typed, "
                           << keys->texts.size() << " boxes, turn " << G().Turn << ", dice rolled "
                           << DiceRolled(game->Ctx()) << ", roll "
                           << game->Main().cmdRollDice.Enabled() << ", commit "
                           << game->Main().cmdCommit.Enabled() << ", status '"
                           << game->Main().txtStatus.Text() << "', last box '"
                           << (keys->texts.empty() ? "" : keys->texts.back()) << "'";
    }

    // The step to type: the larger unplayed die's first legal step from the
    // farthest point back, else the smaller's, in the human's notation.
    std::optional<std::string> ChooseStep() {
        const std::optional<std::pair<int, int>> step = ChoosePlaces();
        if (!step) return std::nullopt;
        return (step->first == BarPlace ? std::string("bar") : std::to_string(step->first)) + "/" +
               (step->second == BinPlace ? std::string("off") : std::to_string(step->second));
    }

    // The same step as the places the board's keys go to: the bar 25, the
    // bins 0.
    std::optional<std::pair<int, int>> ChoosePlaces() {
        const GameState& g = G();
        for (int pass = 0; pass < 2; ++pass) {
            int best = 0;
            for (int i = 1; i <= g.DiceToPlay.Count; ++i) {
                const DieSlot& d = g.DiceToPlay.Slot(i);
                if (d.Used) continue;
                if (pass == 0 ? d.Pips > best : (d.Pips < best || best == 0)) best = d.Pips;
            }
            if (best == 0) return std::nullopt;
            for (int source = 25; source >= 1; --source) {
                const bool bar = source == 25;
                const bool own =
                    bar ? g.Board.Bar[Human].Count > 0
                        : g.Board.Pt(source).Owner == Human && g.Board.Pt(source).Count > 0;
                const int at = bar ? 0 : source;
                const int to = source - best;
                if (own && IsLegalStep(g, g.Board, Human, at, to, g.DiceToPlay))
                    return std::make_pair(bar ? BarPlace : source, to < 1 ? BinPlace : to);
            }
        }
        return std::nullopt;
    }

    // The board's keys that lead from where the keys stand to a place: B
    // and O straight to the bar and the bins, the arrows elsewhere.
    std::vector<Qt::Key> KeysTo(int place) {
        if (place == BarPlace) return {Qt::Key_B};
        if (place == BinPlace) return {Qt::Key_O};
        const std::pair<BoardKey, Qt::Key> arrows[] = {{BoardKey::Left, Qt::Key_Left},
                                                       {BoardKey::Right, Qt::Key_Right},
                                                       {BoardKey::Up, Qt::Key_Up},
                                                       {BoardKey::Down, Qt::Key_Down}};
        const int from = game->Ctx().keyPlace;
        std::map<int, std::vector<Qt::Key>> way{{from, {}}};
        std::deque<int> todo{from};
        while (!todo.empty()) {
            const int p = todo.front();
            todo.pop_front();
            if (p == place) return way[p];
            for (const auto& [key, qtKey] : arrows) {
                const int next = PlaceAfterKey(G().ComputerClockwise, p, key);
                if (way.count(next)) continue;
                way[next] = way[p];
                way[next].push_back(qtKey);
                todo.push_back(next);
            }
        }
        ADD_FAILURE() << "no way to " << place;
        return {};
    }
};

TEST_P(KeyboardGameTest, AWholeGameWithoutTheMouse) {
    int steps = 0;
    PlayByKeys(1500, steps);
    EXPECT_EQ(keys->movesTyped, steps);
    EXPECT_GT(steps, 15);
    int results = 0;
    for (const std::string& t : keys->texts) results += t.find("Play again?") != std::string::npos;
    EXPECT_EQ(results, 1);
    EXPECT_EQ(G().ComputerClockwise, GetParam() == Qt::Key_C ? 0 : 1);
}

// A match to three points with keys alone, the match chosen from the
// preferences' list by Alt+P and the arrows; at the first turn the human
// offers to resign a single game (Alt+G, G, Enter), which the computer
// declines at the start, and the match goes on to its end.
TEST_P(KeyboardGameTest, AMatchWithoutTheMouse) {
    keys->matchRow = 2;  // money play, 1 point, 3 points
    int steps = 0;
    bool offered = false;
    PlayByKeys(6000, steps, [&] {
        if (offered) return false;
        offered = true;
        Key(Qt::Key_G, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_NE(menu, nullptr) << "Alt+G opened no menu";
        if (menu) QTest::keyClick(menu, Qt::Key_G);
        return true;
    });
    EXPECT_TRUE(offered);
    std::vector<std::string> results;
    for (const std::string& t : keys->texts)
        if (t.find("Next game?") != std::string::npos || t.find("Play again?") != std::string::npos)
            results.push_back(t);
    ASSERT_FALSE(results.empty());
    EXPECT_NE(results.back().find("won the match to 3 points"), std::string::npos);
    EXPECT_NE(std::find(keys->texts.begin(), keys->texts.end(),
                        "I decline your offer; the game goes on."),
              keys->texts.end());
    EXPECT_TRUE(G().Match.Over());
}

// The same with the board's keys in place of typed moves: Tab brings the
// keyboard to the board when it does not have it, the arrows, B and O lead
// to each step's source and target, Space picks up and puts down.
TEST_P(KeyboardGameTest, AWholeGameWithTheBoardsKeys) {
    QWidget* board = view->WidgetOf("picBoard");
    ASSERT_NE(board, nullptr);
    int steps = 0;
    int tabs = 0;
    bool ended = false;
    try {
        game->Form_Load();
        for (int actions = 0; actions < 3000; ++actions) {
            QApplication::processEvents();
            const GameState& g = G();
            if (g.Turn == Human && DiceRolled(game->Ctx())) {
                if (const auto step = ChoosePlaces()) {
                    for (int i = 0; i < 12 && QApplication::focusWidget() != board; ++i, ++tabs)
                        Key(Qt::Key_Tab, Qt::NoModifier);
                    ASSERT_EQ(QApplication::focusWidget(), board);
                    const int before = g.MoveList.Count;
                    for (Qt::Key k : KeysTo(step->first)) Key(k, Qt::NoModifier);
                    ASSERT_EQ(game->Ctx().keyPlace, step->first);
                    Key(Qt::Key_Space, Qt::NoModifier);
                    for (Qt::Key k : KeysTo(step->second)) Key(k, Qt::NoModifier);
                    ASSERT_EQ(game->Ctx().keyPlace, step->second);
                    Key(Qt::Key_Space, Qt::NoModifier);
                    ASSERT_GT(G().MoveList.Count, before)
                        << step->first << " to " << step->second << " played nothing";
                    ++steps;
                    continue;
                }
            }
            if (game->Main().cmdCommit.Enabled()) {
                ButtonKey(Qt::Key_C, "cmdCommit");
            } else if (game->Main().cmdRollDice.Enabled()) {
                ButtonKey(Qt::Key_R, "cmdRollDice");
            } else {
                FAIL() << "nothing to do: turn " << g.Turn << ", dice rolled "
                       << DiceRolled(game->Ctx());
            }
        }
    } catch (const ProgramEnded&) {
        ended = true;
    }
    ASSERT_TRUE(ended) << "the game did not end: " << steps << " steps, turn " << G().Turn;
    EXPECT_GT(steps, 15);
    EXPECT_EQ(keys->movesTyped, 0);
    // Once there, the board keeps the keyboard from turn to turn: a roll
    // hands it on from Roll Dice.
    EXPECT_LE(tabs, 3);
    int results = 0;
    for (const std::string& t : keys->texts) results += t.find("Play again?") != std::string::npos;
    EXPECT_EQ(results, 1);
}

// "&Clockwise" and "Cou&nter-clockwise".
INSTANTIATE_TEST_SUITE_P(Directions, KeyboardGameTest, ::testing::Values(Qt::Key_C, Qt::Key_N));

}  // namespace
}  // namespace lodrin::qt
