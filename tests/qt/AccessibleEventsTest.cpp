// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told while the game plays: every accessibility
// event of the real window is caught as the platform's bridge would get it.
// A settled change is told once; the status line's blinks and the dice's
// tumble are drawn without telling anyone. Qt sends these events only while
// an accessibility bus is there, so the tests run under
// tests/qt/accessible_events.sh (Xvfb, a session bus and the AT-SPI bus) and
// skip elsewhere.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/CommandTable.h"
#include "flow/Commands.h"
#include "flow/ComputerTurn.h"
#include "flow/Context.h"
#include "flow/Game.h"
#include "flow/MoveText.h"
#include "flow/Phase.h"
#include "flow/Suggest.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "qt/Announcer.h"
#include "qt/MainView.h"
#include "qt/MovesView.h"
#include "qt/QtApp.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "support/Boards.h"
#include "ui/MainWindow.h"
#include "ui/frmMoves.h"

namespace lodrin::qt {
namespace {

// One event as the bridge would receive it, with what the object said then.
struct Told {
    QObject* object = nullptr;
    QAccessible::Event type{};
    std::string text;  // the text inserted, or the name or description told
};

std::vector<Told>* g_told = nullptr;

void Catch(QAccessibleEvent* event) {
    if (!g_told) return;
    Told t{event->object(), event->type(), {}};
    QAccessibleInterface* iface = event->accessibleInterface();
    switch (event->type()) {
        case QAccessible::TextUpdated:
            t.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().toStdString();
            break;
        case QAccessible::TextInserted:
            t.text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().toStdString();
            break;
        case QAccessible::DescriptionChanged:
            if (iface) t.text = iface->text(QAccessible::Description).toStdString();
            break;
        case QAccessible::NameChanged:
        case QAccessible::ObjectShow:
            if (iface) t.text = iface->text(QAccessible::Name).toStdString();
            break;
        default:
            break;
    }
    g_told->push_back(t);
}

class AccessibleEvents : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::optional<QtSettingsStore> settings;
    std::optional<QtPlatform> platform;
    std::optional<Game> game;
    std::optional<MainView> view;
    std::vector<Told> told;

    void SetUp() override {
        // The bridge finds the bus a moment after the program starts; the
        // offscreen platform has none.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            (void)QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
        if (!QAccessible::isActive())
            GTEST_SKIP() << "no accessibility bus: tests/qt/accessible_events.sh runs these "
                            "under Xvfb with one";
        RegisterFormViews();
        settings.emplace(dir.path() + "/settings");
        platform.emplace(*settings);
        platform->terminate = [] { throw ProgramEnded{}; };
        game.emplace(*platform, *settings, dir.path().toStdString(), dir.path().toStdString());
        view.emplace(game->Main(), *game, *platform, dir.path());
        platform->SetMainWindow(&*view);
        view->show();
        GameState& g = game->State();
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.DoublingEnabled = false;
        g.SpeedDice = g.SpeedOther = g.SpeedPieces = 1;
        g.Turn = Human;
        game->Ctx().display.RedrawBoard();
        QApplication::processEvents();
        g_told = &told;
        QAccessible::installUpdateHandler(Catch);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        g_told = nullptr;
        if (platform) platform->SetMainWindow(nullptr);
    }

    QWidget* W(const char* name) { return view->WidgetOf(name); }
    // The events told of one widget.
    std::vector<Told> Of(QObject* object) const {
        std::vector<Told> out;
        for (const Told& t : told)
            if (t.object == object) out.push_back(t);
        return out;
    }
};

bool IsText(const Told& t) {
    return t.type == QAccessible::TextUpdated || t.type == QAccessible::TextInserted ||
           t.type == QAccessible::TextRemoved;
}

// The texts told of the status line: one for each settled text.
std::vector<std::string> StatusTexts(const std::vector<Told>& events) {
    std::vector<std::string> out;
    for (const Told& t : events)
        if (IsText(t)) out.push_back(t.text);
    return out;
}

// What the announcer told: the sentence of each showing of the
// notification, after its name was told as changed to it (a client of the
// bus keeps the names it read), and a mark for any other event of it.
std::vector<std::string> Announced(const std::vector<Told>& events) {
    std::vector<std::string> out;
    std::string named;
    for (const Told& t : events) {
        if (t.type == QAccessible::NameChanged) {
            named = t.text;
            continue;
        }
        if (t.type == QAccessible::ObjectShow && t.text == named)
            out.push_back(t.text);
        else
            out.push_back("(event " + std::to_string(t.type) + " '" + t.text + "')");
    }
    return out;
}

std::vector<std::string> Descriptions(const std::vector<Told>& events) {
    std::vector<std::string> out;
    for (const Told& t : events)
        if (t.type == QAccessible::DescriptionChanged) out.push_back(t.text);
    return out;
}

TEST_F(AccessibleEvents, TheHookHearsASettledChange) {
    // Without this the other tests could pass with nothing heard at all.
    game->Main().txtStatus.SetText(" Move piece(s)");
    game->Main().picDice1.SetAccessible({"First die", "3, your roll"});
    EXPECT_EQ(StatusTexts(Of(W("txtStatus"))), std::vector<std::string>{" Move piece(s)"});
    EXPECT_EQ(Descriptions(Of(W("picDice1"))), std::vector<std::string>{"3, your roll"});
}

TEST_F(AccessibleEvents, ABlinkIsDrawnButToldOnce) {
    const struct {
        const char* text;
        int blanks;
    } blinks[] = {{" My turn!", 12}, {" Replaying program's last move...", 33}};
    for (const auto& blink : blinks) {
        game->Main().txtStatus.SetText(" Your turn!");
        told.clear();
        BlinkStatus(game->Ctx(), blink.text, blink.blanks);
        EXPECT_EQ(StatusTexts(Of(W("txtStatus"))), std::vector<std::string>{blink.text});
        // Nothing else is told while the line blinks.
        for (const Told& t : told)
            EXPECT_EQ(t.object, W("txtStatus")) << "type " << t.type << " '" << t.text << "'";
    }
}

TEST_F(AccessibleEvents, ARollIsToldOnceADieWithTheDiceItSettledOn) {
    Context& ctx = game->Ctx();
    GameState& g = game->State();
    const struct {
        int roller;
        const char* first;  // who rolled each die, as the die says it
        const char* second;
    } rolls[] = {{Computer, "my roll", "my roll"},
                 {Human, "your roll", "your roll"},
                 {Nobody, "my roll", "your roll"}};  // the opening roll
    for (const auto& r : rolls) {
        SetPhase(ctx, r.roller == Nobody ? TurnPhase::OpeningRoll : TurnPhase::Rolling);
        ctx.display.ClearDice();
        told.clear();
        RollDice(ctx, r.roller);
        std::string first = std::to_string(g.Dice(1)) + ", " + r.first;
        std::string second = std::to_string(g.Dice(2)) + ", " + r.second;
        if (r.roller == Human) {
            // The human's roll says, in the same one change, what it gives
            // to play.
            const std::string a = std::to_string(g.Dice(1));
            const std::string b = std::to_string(g.Dice(2));
            const std::string left =
                g.Dice(1) == g.Dice(2) && !g.DoublesDefeated
                    ? "; the dice left to play are " + a + ", " + a + ", " + a + " and " + a
                    : "; the dice left to play are " + a + " and " + b;
            first += left;
            second += left;
        }
        EXPECT_EQ(Descriptions(Of(W("picDice1"))), std::vector<std::string>{first}) << r.roller;
        EXPECT_EQ(Descriptions(Of(W("picDice2"))), std::vector<std::string>{second}) << r.roller;
    }
}

// A whole turn of the computer's and the replay of it: the status line tells
// each of its texts once, the dice their roll once and their clearing once,
// and no object tells the same thing twice in a row.
TEST_F(AccessibleEvents, AComputersTurnAndItsReplayTellEachChangeOnce) {
    Context& ctx = game->Ctx();
    GameState& g = game->State();
    auto check = [&](const char* what, const std::vector<std::string>& status) {
        EXPECT_EQ(StatusTexts(Of(W("txtStatus"))), status) << what;
        const std::string roll = std::to_string(g.LastComputerDice[1]) + ", my roll";
        const std::vector<std::string> die1 = {roll, "not rolled"};
        EXPECT_EQ(Descriptions(Of(W("picDice1"))), die1) << what;
        std::map<std::pair<QObject*, int>, std::string> last;
        for (const Told& t : told) {
            if (t.text.empty()) continue;
            auto [it, first] = last.try_emplace({t.object, int(t.type)}, t.text);
            if (!first) {
                EXPECT_NE(it->second, t.text) << what << ": told twice in a row";
                it->second = t.text;
            }
        }
    };
    g.Turn = Computer;
    told.clear();
    ComputerTurn(ctx);
    ASSERT_EQ(g.Turn, Human);
    ASSERT_TRUE(g.ReplayAvailable);
    // The search of two different dice says nothing; doubles may think aloud.
    std::vector<std::string> status = {" My turn!", " Moving...", " Your turn!"};
    if (g.LastComputerDice[1] == g.LastComputerDice[2])
        status.insert(status.begin() + 1, " Thinking...");
    check("the computer's turn", status);
    // Its roll and move are told in words, with one event: the
    // notification shows, with the sentence as its name.
    QObject* announcer = view->AnnouncerWidget();
    // The move is the one the replay shows (the turn's own list is cleared
    // for the human's turn).
    const std::string move = ReplaySentence(g).substr(std::string("Replay: ").size());
    ASSERT_EQ(move.rfind("Lodrin rolled ", 0), 0u) << move;
    EXPECT_EQ(Announced(Of(announcer)), std::vector<std::string>{move});

    told.clear();
    ReplayCommand(ctx);
    check("the replay", {" Replaying program's last move...", " Your turn!"});
    EXPECT_EQ(Announced(Of(announcer)), std::vector<std::string>{"Replay: " + move});
}

// With the Moves window open, each turn adds its line as one insertion of
// the text, and the window tells nothing else.
TEST_F(AccessibleEvents, TheMovesWindowTellsEachTurnsLineOnce) {
    Context& ctx = game->Ctx();
    GameState& g = game->State();
    // A turn played, so that the window opens with a line: a caret at the
    // very end (as in an empty text) moves on with every line added.
    g.Turn = Computer;
    ComputerTurn(ctx);
    RunCommand(ctx, CommandId::mnuMoves, CommandSource::Menu);
    QApplication::processEvents();
    MovesView* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<MovesView*>(w); v && v->isVisible()) window = v;
    ASSERT_NE(window, nullptr);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        const std::string before = ctx.moves->txtMoves.Text();
        g.Turn = Computer;
        told.clear();
        ComputerTurn(ctx);
        ASSERT_EQ(g.Turn, Human);
        const std::string after = ctx.moves->txtMoves.Text();
        ASSERT_EQ(after.rfind(before, 0), 0u);
        // Each line the record took is one insertion, told of the text box
        // (the human's turn passes here with the computer's, as closed
        // out); the text's paragraphs end in U+2029.
        std::string inserted;
        for (const Told& t : told) {
            QObject* o = t.object;
            while (o && o != window) o = o->parent();
            if (!o) continue;
            if (t.object == window->Moves() && t.type == QAccessible::TextInserted) {
                const std::string paragraph = "\u2029";
                ASSERT_EQ(t.text.find('\n'), std::string::npos);
                ASSERT_EQ(t.text.find(paragraph), t.text.size() - paragraph.size()) << t.text;
                inserted += t.text.substr(0, t.text.size() - paragraph.size()) + "\n";
            } else if (t.type !=
                       QAccessible::ValueChanged)  // the scroll bar keeping the end in view
                ADD_FAILURE() << "the Moves window told event " << t.type << " '" << t.text << "'";
        }
        EXPECT_EQ(inserted, after.substr(before.size()));
        EXPECT_EQ(window->Moves()->toPlainText().toStdString(), after);
    }
    window->close();
}

// The suggestion is told once in words; the pieces that show it and go
// back tell only their points.
TEST_F(AccessibleEvents, ASuggestionIsToldOnce) {
    Context& ctx = game->Ctx();
    GameState& g = game->State();
    g.Dice(1) = 1;
    g.Dice(2) = 3;
    FillDiceToPlay(g);
    SetPhase(ctx, TurnPhase::Moving);
    told.clear();
    SuggestMove(ctx);
    ASSERT_GT(g.SuggestList.Count, 0);
    EXPECT_EQ(Announced(Of(view->AnnouncerWidget())),
              std::vector<std::string>{SuggestionSentence(g.Board, g.SuggestList)});
}

// The board's keys: each key that moves the keys' place, picks up or puts
// down tells the board's new name once, whatever it played (two pieces of a
// double land one after the other).
TEST_F(AccessibleEvents, TheBoardsKeysTellEachPlaceOnce) {
    Context& ctx = game->Ctx();
    GameState& g = game->State();
    g.ComputerClockwise = 1;
    test::SetRoll(g, g.Board, 2, 2);
    ClearMoveList(g);
    SetPhase(ctx, TurnPhase::Moving);
    view->activateWindow();
    QApplication::setActiveWindow(&*view);
    QWidget* board = W("picBoard");
    game->Main().picBoard.SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == board; }, 2000));
    QApplication::processEvents();
    const struct {
        Qt::Key key;
        const char* told;
    } keys[] = {
        {Qt::Key_Down, "Point 1, 2 of my pieces"},
        {Qt::Key_Left, "Point 2, no pieces"},
        {Qt::Key_Left, "Point 3, no pieces"},
        {Qt::Key_Left, "Point 4, no pieces"},
        {Qt::Key_Left, "Point 5, no pieces"},
        {Qt::Key_Left, "Point 6, 5 of your pieces"},
        {Qt::Key_Space, "Point 6, 5 of your pieces; 1 picked up from point 6"},
        {Qt::Key_Plus, "Point 6, 5 of your pieces; 2 picked up from point 6"},
        {Qt::Key_Right, "Point 5, no pieces; 2 picked up from point 6"},
        {Qt::Key_Right, "Point 4, no pieces; 2 picked up from point 6"},
        {Qt::Key_Space, "Point 4, 2 of your pieces"},
    };
    for (const auto& k : keys) {
        told.clear();
        QTest::keyClick(board, k.key);
        QApplication::processEvents();
        std::vector<std::string> names;
        for (const Told& t : Of(board))
            if (t.type == QAccessible::NameChanged) names.push_back(t.text);
        EXPECT_EQ(names, std::vector<std::string>{k.told}) << k.told;
    }
    EXPECT_EQ(g.MoveList.Count, 2);
}

}  // namespace
}  // namespace lodrin::qt
