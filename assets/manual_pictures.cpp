// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the manual's pictures with the game's own windows and board drawing
// under the offscreen platform: the board in both directions with its parts
// named, the toolbar with its buttons named, and the small windows.
//
// Usage: lodrin_manual_pictures PROGRAM_FOLDER
// The pictures are written into PROGRAM_FOLDER beside the manual, and the
// toolbar pictures are read from there.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QInputDialog>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "display/BoardDisplay.h"
#include "display/ColorsPreview.h"
#include "display/Colours.h"
#include "flow/Game.h"
#include "flow/HistoryText.h"
#include "flow/Phase.h"
#include "flow/TypedInput.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/StandardPlays.h"
#include "qt/ColorsView.h"
#include "qt/HistoryView.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SmallViews.h"
#include "qt/UNameView.h"
#include "store/History.h"
#include "ui/Assets.h"
#include "ui/MainLayout.h"
#include "ui/ToolbarLayout.h"
#include "ui/frmColors.h"
#include "ui/frmHistory.h"
#include "ui/frmPipCount.h"
#include "ui/frmSpeed.h"

namespace {

using namespace lodrin;

// A whole game of standard plays chosen from a seed, with a double taken
// on the way, for the history window's picture.
GameRecord SampleGame(std::uint32_t seed) {
    // The generator's numbers are used directly with a remainder. The standard fixes that
    // sequence, so the same seed gives the same dice with every standard library.
    std::mt19937 rng(seed);
    auto die = [&] { return static_cast<int>(rng() % 6) + 1; };
    GameRecord game;
    // The seed is added to the day and the minute, so later seeds look like later games. It must
    // stay at 21 or below for the day to exist.
    game.started =
        "2026-12-" + std::to_string(10 + seed) + " 20:" + std::to_string(10 + seed) + ":00";
    game.player = "Ann";
    Position board = StartingPosition();
    int d1 = die(), d2 = die();
    while (d1 == d2) d2 = die();
    RecordEvent opening;
    opening.kind = RecordEventKind::Opening;
    opening.die1 = d1;
    opening.die2 = d2;
    game.events.push_back(opening);
    // The first die is the computer's and the second the human's, so the higher one starts: 5 and
    // 3 let the computer begin. Equal dice were rolled again above, since they would decide
    // nothing.
    int player = d1 > d2 ? Computer : Human;
    int cube = 1;
    // The limit of 400 turns guarantees an end. A game that reached it would be returned without a
    // result.
    for (int turn = 0; turn < 400; ++turn) {
        // The double falls on turn 9, 10 or 11, depending on the seed: seed 4 gives turn 10. It
        // comes before that turn's dice are rolled, and the player to roll offers it.
        if (turn == 9 + static_cast<int>(seed % 3)) {
            RecordEvent d;
            d.kind = RecordEventKind::Double;
            d.player = player;
            RecordEvent t;
            t.kind = RecordEventKind::Take;
            t.player = player == Computer ? Human : Computer;
            cube = 2;
            t.cubeValue = cube;
            // Taking the double gives the cube to the player who took it, not to the one who
            // offered.
            t.cubeOwner = t.player;
            game.events.push_back(d);
            game.events.push_back(t);
        }
        // The first turn plays the opening dice, so new ones are rolled from the second turn on.
        if (turn > 0) {
            d1 = die();
            d2 = die();
        }
        const auto plays = StandardPlays(board, player, d1, d2);
        RecordEvent m;
        m.player = player;
        m.die1 = d1;
        m.die2 = d2;
        // At least one play must be returned, or the remainder has a zero divisor. A play without
        // steps stands for a roll that cannot be moved and is recorded as such.
        m.steps = plays[rng() % plays.size()];
        m.kind = m.steps.empty() ? RecordEventKind::CannotMove : RecordEventKind::Move;
        // The steps are normalised against the board as it stands before the move, so this has to
        // precede PlaySteps. The record then stores the steps that were really played.
        NormaliseSteps(board, player, m.steps);
        PlaySteps(board, player, m.steps);
        game.events.push_back(m);
        if (board.Off[player].Count == 15) {
            // The cube value, 1 or 2 here, goes into the points. The loop ends with the player who
            // has just borne off the fifteenth piece as the winner.
            const GameResult r = ScoreGame(board, player, false, cube);
            game.result = RecordResult{player, r.kind, r.points};
            break;
        }
        player = player == Computer ? Human : Computer;
    }
    return game;
}

// A part of the picture to name: the text, where it is (in the grabbed
// window's pixels) and on which side of the window the text stands.
struct Callout {
    QString text;
    // These are coordinates of the window alone; Annotate adds the margins.
    QPoint target;
    bool left;
};

constexpr int kMargin = 250;  // room for the names on either side

// Copies the window onto a larger white picture, 250 pixels in from the left and 10 from the top,
// and joins each name to its target with a red line ending in a dot.
QImage Annotate(const QImage& window, const std::vector<Callout>& callouts) {
    const int top = 10;
    QImage out(window.width() + 2 * kMargin, window.height() + 2 * top, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(kMargin, top, window);
    QFont font = QApplication::font();
    font.setPixelSize(15);
    p.setFont(font);
    // The names of each side are spread evenly down the side, in the order
    // of their targets from the top.
    for (bool left : {true, false}) {
        // Pointers are enough, as the callouts do not change while they are being drawn.
        std::vector<const Callout*> side;
        for (const Callout& c : callouts)
            if (c.left == left) side.push_back(&c);
        // Sorting by target height keeps the lines of one side from crossing needlessly, so
        // callers may list their callouts in any order.
        std::sort(side.begin(), side.end(),
                  [](const Callout* a, const Callout* b) { return a->target.y() < b->target.y(); });
        const int n = static_cast<int>(side.size());
        for (int i = 0; i < n; ++i) {
            const Callout& c = *side[static_cast<std::size_t>(i)];
            // Each name gets the middle of its share of the height: for 600 pixels and three
            // names, y is 110, 310 and 510. An empty side never gets here, so n is not zero.
            const int y = top + (window.height() * (2 * i + 1)) / (2 * n);
            const QPoint target = c.target + QPoint(kMargin, top);
            // The text box is 226 wide and centred on y. On the left it ends at 234 and the line
            // starts at 238, so the two do not touch.
            const QRect box = left ? QRect(8, y - 40, kMargin - 24, 80)
                                   : QRect(out.width() - kMargin + 16, y - 40, kMargin - 24, 80);
            p.setPen(QColor(40, 40, 40));
            const int flags = static_cast<int>(Qt::AlignVCenter | Qt::TextWordWrap) |
                              static_cast<int>(left ? Qt::AlignRight : Qt::AlignLeft);
            p.drawText(box, flags, c.text);
            const QPoint from(left ? kMargin - 12 : out.width() - kMargin + 10, y);
            p.setPen(QPen(QColor(200, 30, 30), 2));
            p.drawLine(from, target);
            p.setBrush(QColor(200, 30, 30));
            p.drawEllipse(target, 4, 4);
        }
    }
    p.end();
    return out;
}

// The game's windows with a fresh game, drawn as the player sees them.
struct Scene {
    // Members are built in this order and destroyed in reverse. The folder must come first: the
    // settings and the game are given its path, and it is deleted only after they are gone.
    QTemporaryDir scratch;
    qt::QtSettingsStore settings{scratch.path()};
    qt::QtPlatform platform{settings};
    Game game;
    qt::MainView view;

    explicit Scene(const QString& folder)
        : game(platform, settings, folder.toStdString(), scratch.path().toStdString()),
          view(game.Main(), game, platform, folder) {
        // The view is built from the platform and the game, so the platform can learn of its main
        // window only now that the view exists.
        platform.SetMainWindow(&view);
        GameState& g = game.State();
        BoardLook& look = game.Ctx().look;
        // The piece colours below are read from the look, so the defaults have to be set before
        // them.
        SetDefaultColours(g, look);
        g.UserName = "Ann";
        g.HumanLight = 0;
        g.HumanColour = look.Colours[DarkPieceColour];
        g.ComputerColour = look.Colours[LightPieceColour];
        g.DoublingEnabled = true;
        game.Main().mnuBoardSize.SetValue(150);
        BuildToolbar(game.Main());
        game.Main().SetCaption("Lodrin [Ann]");
        game.Main().lblLevel.SetText("Standard");
        SetUpNewGame(g);
        view.show();
    }

    // 1 lets the computer travel clockwise and the player counter-clockwise; 0 is the reverse.
    // State and layout are set together so that they agree, and a call to Draw has to follow to
    // show the result.
    void Direction(int computerClockwise) {
        game.State().ComputerClockwise = computerClockwise;
        ApplyDirectionLayout(game.Main(), computerClockwise);
    }
    void Draw() {
        game.BoardDisplay().RedrawBoard();
        // Lets pending layout and paint events run, so that a following Grab sees the finished
        // window.
        QApplication::processEvents();
    }
    // Where a control of the main window stands in the grabbed picture.
    QRect Where(const std::string& name) {
        QWidget* w = view.WidgetOf(name);
        // An unknown name gives an empty rectangle. At then returns (0, 0), so a mistyped control
        // name shows as a dot in the window's top left corner.
        if (!w) return {};
        return QRect(w->mapTo(&view, QPoint(0, 0)), w->size());
    }
    // fx and fy are fractions of the control's width and height: on a control 200 wide, 0.3 lies
    // 60 pixels from its left edge.
    QPoint At(const std::string& name, double fx = 0.5, double fy = 0.5) {
        const QRect r = Where(name);
        return r.topLeft() +
               QPoint(static_cast<int>(r.width() * fx), static_cast<int>(r.height() * fy));
    }
    QImage Grab() { return view.grab().toImage(); }
};

// Each picture gets a Scene of its own, so dice, turn and direction set for one cannot carry over
// into the next.
bool SaveBoardPictures(const QString& folder) {
    bool ok = true;
    {
        // The opening position, counter-clockwise: the player's home board
        // lower right, next to the bins.
        Scene s(folder);
        s.Direction(1);
        GameState& g = s.game.State();
        g.Turn = Human;
        // The cube's owner and value have to match the callout that describes the cube below.
        g.CubeOwner = Human;
        g.CubeValue = 2;
        s.game.Main().txtStatus.SetText(" Move piece(s)");
        s.Draw();
        // The dice are added after Draw has redrawn the board, and events are processed once more
        // so that they are in the grabbed picture.
        s.game.BoardDisplay().DrawDie(1, 1, 6, Human);
        s.game.BoardDisplay().DrawDie(2, 1, 3, Human);
        QApplication::processEvents();
        const std::vector<Callout> callouts = {
            {"Toolbar", s.At("Toolbar1", 0.3, 0.5), true},
            {"The computer's level", s.At("lblLevel", 1.0, 0.5), false},
            {"The computer's outer board (points 13 to 18 of yours)",
             s.At("picUpperLeftBoard", 0.3, 0.3), true},
            {"Dice strip: click it or Roll Dice to roll", s.At("picDice1", 0.2, 0.5), true},
            {"Your outer board (points 7 to 12)", s.At("picLowerLeftBoard", 0.3, 0.7), true},
            {"Status line", s.At("txtStatus", 0.2, 0.5), true},
            {"The computer's home board (your points 19 to 24)",
             s.At("picUpperRightBoard", 0.7, 0.3), false},
            {"The bar: the computer's hit pieces wait above, yours below",
             s.At("picUpperBar", 0.5, 0.8), false},
            {"The computer's bin for its borne-off pieces", s.At("frmUpperBin", 0.7, 0.5), false},
            {"Roll Dice, Commit and Undo", s.At("cmdCommit", 0.9, 0.5), false},
            {"The doubling cube: on your side, at 2, after you took the computer's double",
             s.At("picBtmCube", 0.97, 0.5), false},
            {"Your home board (points 1 to 6): bear off from here",
             s.At("picLowerRightBoard", 0.7, 0.7), false},
            {"Your bin", s.At("frmLowerBin", 0.7, 0.5), false},
        };
        ok = Annotate(s.Grab(), callouts).save(folder + "/" + asset::ManualBoardPicture) && ok;
    }
    {
        // The same game clockwise: everything mirrored, the home boards on
        // the left.
        Scene s(folder);
        s.Direction(0);
        s.game.Main().txtStatus.SetText(" Your turn!");
        s.Draw();
        const std::vector<Callout> callouts = {
            {"Your two back pieces start on your 24-point, in the computer's home board",
             s.At("picUpperLeftBoard", 0.08, 0.2), true},
            {"The bins, the cube and the buttons stand on the left", s.At("cmdRollDice", 0.1, 0.5),
             true},
            {"Your home board (points 1 to 6)", s.At("picLowerLeftBoard", 0.3, 0.7), true},
            {"Your 13-point, the mid-point", s.At("picUpperRightBoard", 0.93, 0.3), false},
            {"Your pieces travel clockwise: along the top, then back along the bottom",
             s.At("picLowerRightBoard", 0.5, 0.7), false},
        };
        ok = Annotate(s.Grab(), callouts).save(folder + "/" + asset::ManualClockwisePicture) && ok;
    }
    {
        // A move in progress: a piece picked up from a stack turns grey.
        Scene s(folder);
        s.Direction(1);
        GameState& g = s.game.State();
        g.Turn = Human;
        s.game.Main().txtStatus.SetText(" Move piece(s)");
        s.Draw();
        s.game.BoardDisplay().DrawDie(1, 1, 5, Human);
        s.game.BoardDisplay().DrawDie(2, 1, 5, Human);
        s.game.BoardDisplay().DrawPointPieces(6, 2);
        QApplication::processEvents();
        const QImage whole = s.Grab();
        // The picture is cropped to the right half of the board and the lower bin, with 4 pixels
        // around them.
        const QRect r = s.Where("frmRightBoard").united(s.Where("frmLowerBin"));
        ok = whole.copy(r.adjusted(-4, -4, 4, 4))
                 .save(folder + "/" + asset::ManualSelectedPicture) &&
             ok;
    }
    {
        // The toolbar with each button named.
        Scene s(folder);
        s.Draw();
        QToolBar* bar = s.view.Toolbar();
        const auto actions = s.view.ToolbarActions();
        // The toolbar can be wider than its buttons, so the right edge of the last one decides how
        // much of it is grabbed.
        int right = 0;
        for (QAction* a : actions)
            if (QWidget* button = bar->widgetForAction(a))
                right = std::max(right, button->geometry().right());
        const QImage strip = bar->grab(QRect(0, 0, right + 6, bar->height())).toImage();
        // The picture has room for eight names of 24 pixels each. A ninth button would put its
        // name below the lower edge, so this number has to grow with the toolbar.
        const int rows = 8;
        QImage out(strip.width() + 220, strip.height() + rows * 24 + 20, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(10, 10, strip);
        QFont font = QApplication::font();
        font.setPixelSize(14);
        p.setFont(font);
        int row = 0;
        for (QAction* a : actions) {
            // Separators and actions without a tool tip take no row, so the names stay evenly
            // spaced.
            if (a->isSeparator() || a->toolTip().isEmpty()) continue;
            QWidget* button = bar->widgetForAction(a);
            if (!button) continue;
            // Button positions are relative to the toolbar; the 10 is where the strip was drawn in
            // this picture.
            const QPoint c = button->geometry().center() + QPoint(10, 10);
            const int y = strip.height() + 26 + row * 24;
            p.setPen(QPen(QColor(200, 30, 30), 1.5));
            // The line runs from just inside the button's lower edge down to its name's row, then
            // right to the text. y is the text's baseline, and 5 pixels above it is about the
            // middle of the letters.
            p.drawLine(c.x(), c.y() + button->height() / 2 - 2, c.x(), y - 5);
            p.drawLine(c.x(), y - 5, strip.width() + 40, y - 5);
            p.setPen(QColor(40, 40, 40));
            p.drawText(QPoint(strip.width() + 48, y), a->toolTip());
            ++row;
        }
        p.end();
        ok = out.save(folder + "/" + asset::ManualToolbarPicture) && ok;
    }
    return ok;
}

// A move typed on the keyboard: the board with its point numbers and the
// Type move line below it, a move typed in.
bool SaveTypedMovePicture(const QString& folder) {
    Scene s(folder);
    s.Direction(1);
    GameState& g = s.game.State();
    g.Turn = Human;
    // Point numbers have to be on, since three callouts below point at their labels.
    s.game.Main().mnuPointNumbers.SetChecked(true);
    SetPhase(s.game.Ctx(), TurnPhase::Moving);  // rolled: the dice to play
    s.game.Main().txtStatus.SetText(" Move piece(s)");
    s.Draw();
    s.game.BoardDisplay().DrawDie(1, 1, 6, Human);
    s.game.BoardDisplay().DrawDie(2, 1, 3, Human);
    QApplication::processEvents();
    // The main window and the input box are grabbed separately and put together afterwards,
    // because a grab of the view does not include another window.
    QImage window = s.Grab();

    QInputDialog box(&s.view);
    box.setFont(qt::DialogFont(8.25, false, qt::DialogTwipsPerPixel(&s.view)));
    box.setWindowTitle(QStringLiteral("Lodrin [Type Move]"));
    box.setInputMode(QInputDialog::TextInput);
    // These dice have to agree with the two drawn on the board and with the typed move: 24/18
    // plays the 6 and 13/10 the 3.
    DiceToPlay rolled;  // the 6 and 3 shown
    rolled.Count = 2;
    rolled.Slot(1) = {6, false};
    rolled.Slot(2) = {3, false};
    box.setLabelText(QString::fromStdString(TypedMovePrompt(rolled)));
    box.setTextValue(QStringLiteral("24/18 13/10"));
    box.show();
    QApplication::processEvents();
    const QImage line = box.grab().toImage();
    // The box opens over the status line and hangs below the window.
    const QPoint at = s.At("txtStatus", 0.0, 0.0);
    {
        // The picture grows only if the box reaches below it: with the box at y = 560 and 150
        // high, a window of 600 becomes 710 high.
        QImage taller(window.width(), std::max(window.height(), at.y() + line.height()),
                      window.format());
        taller.fill(Qt::white);
        // The unnamed painter ends with this statement, so the drawing is complete before the
        // picture is assigned to window.
        QPainter(&taller).drawImage(0, 0, window);
        window = taller;
    }
    {
        // The enclosing block ends this painter before Annotate reads the picture.
        QPainter p(&window);
        p.setPen(QColor(90, 90, 90));
        p.drawImage(at, line);
        // A one-pixel outline is drawn one pixel wider and higher than its rectangle, so the
        // rectangle is shrunk by one to keep the line on the box's own edge.
        p.drawRect(QRect(at, line.size()).adjusted(0, 0, -1, -1));
    }
    const std::vector<Callout> callouts = {
        {"Point numbers (Options, Point numbers): your points as you count them",
         s.At("lblPointNumber(13)", 0.5, 0.05), true},
        {"Game, Type move (Ctrl+M): type the whole move and press Enter",
         at + QPoint(20, line.height() / 2), true},
        {"Your home board: 6 to 1 from the bar to the edge", s.At("lblPointNumber(4)", 0.5, 0.95),
         false},
        {"24/18 13/10 with 6-3: a back piece runs, another comes down from the mid-point",
         s.At("lblPointNumber(24)", 0.5, 0.05), false},
    };
    return Annotate(window, callouts).save(folder + "/" + asset::ManualTypedPicture);
}

// Each window follows the same order: its model is made and loaded, then a view without a parent
// is built on it, shown and grabbed.
bool SaveWindowPictures(const QString& folder) {
    bool ok = true;
    GameState g;
    BoardLook look;
    {
        frmColors model(look.Colours);
        CanvasColorsPreview preview(model.Picture1, look);
        // The model is handed a pointer to a local object. The preview is set before Form_Load,
        // and the view, declared last, goes away first.
        model.SetPreview(&preview);
        model.Form_Load();
        qt::ColorsView view(model, nullptr);
        view.show();
        ok = view.grab().save(folder + "/" + asset::ManualColoursPicture) && ok;
    }
    {
        // The speeds are put into the state before the model that reads it is made and loaded.
        g.SpeedDice = 3;
        g.SpeedPieces = 5;
        g.SpeedOther = 5;
        frmSpeed model(g);
        model.Form_Load();
        qt::SpeedView view(model, nullptr);
        view.show();
        ok = view.grab().save(folder + "/" + asset::ManualSpeedPicture) && ok;
    }
    {
        // The settings store works in a temporary folder, which is deleted at the end of this
        // block.
        QTemporaryDir scratch;
        qt::QtSettingsStore settings(scratch.path());
        qt::QtPlatform platform(settings);
        frmPipCount model(platform);
        model.Form_Load("Ann");
        // 167 is the pip count of the starting position, so the picture shows a game in which one
        // side has moved 9 pips.
        model.SetCounts(167, 158);
        qt::PipCountView view(model, nullptr);
        view.show();
        ok = view.grab().save(folder + "/" + asset::ManualPipCountPicture) && ok;
    }
    {
        std::vector<GameRecord> games;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) games.push_back(SampleGame(seed));
        frmHistory model;
        // The name has to be the one SampleGame enters as the player.
        model.Form_Load(HistoryRows(games, "Ann"));
        qt::HistoryView view(model, nullptr);
        view.show();
        ok = view.grab().save(folder + "/" + asset::ManualHistoryPicture) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    // The platform must be chosen before the application object is built, as Qt reads it there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // A group that fails stops the groups after it, while inside the board and window groups the
    // remaining pictures are still tried.
    const bool ok =
        SaveBoardPictures(folder) && SaveWindowPictures(folder) && SaveTypedMovePicture(folder);
    if (!ok) std::fprintf(stderr, "lodrin_manual_pictures: could not write every picture\n");
    // The game's windows end the program at once when they close; leave
    // before anything closes them.
    std::fflush(nullptr);
    // _Exit runs no destructors and does not flush output streams, hence the flush before it,
    // which keeps the error message from being lost.
    std::_Exit(ok ? 0 : 1);
}
