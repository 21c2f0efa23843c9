// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a fixed-size window that mirrors the frmMain model. Every
// control stands at its place in twips at the current board scale; menu
// items, buttons, toolbar entries and the drawing areas forward their events
// to the game's handlers, mouse positions already in twips.

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qt/QtPlatform.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;

namespace lodrin {
class Control;
class frmMain;
class frmMainEvents;
enum class CommandSource : std::uint8_t;
}  // namespace lodrin

namespace lodrin::qt {

class Announcer;
class CanvasWidget;

class MainView : public QMainWindow, public MainWindowHost {
    Q_OBJECT

public:
    MainView(lodrin::frmMain& model, lodrin::frmMainEvents& events, QtPlatform& platform,
             QString folder, QWidget* parent = nullptr);
    ~MainView() override;

    // The board size that makes the window comfortable on a screen of this
    // size (logical pixels): about two thirds of its height.
    static int DefaultBoardSize(QSize available);
    // The largest size on offer whose window, with `chrome` (menu bar, frame
    // and title bar) around the client area, fits the screen's free area;
    // 100 when none does.
    static int LargestFittingBoardSize(QSize available, QSize chrome);
    // The size in use, in percent: the user's choice, or the one that suits
    // the screen, but never more than the screen holds once the window has
    // been placed on it.
    int BoardSize() const;
    // Puts the window in the middle of its screen, shrinking the board when
    // the chosen size would not fit there; the title bar and the menu bar
    // always stay on the screen.
    void CentreOnScreen();

    // MainWindowHost.
    QWidget* DialogParent() override { return this; }
    double TwipsPerPixel() const override { return tpp_; }
    QPoint ClientOrigin() const override;
    void SetInputBlocked(bool blocked) override;
    bool InputBlocked() const;
    PieceOverlay* Overlay() override { return overlay_; }
    void Announce(const QString& text) override;
    // The notification that tells a screen reader the computer's moves.
    Announcer* AnnouncerWidget() const { return announcer_; }

    // What ending the window's life does; by default the program ends.
    std::function<void()> onClose;

    // The widget or action that shows a control of the model, for tests.
    QWidget* WidgetOf(const std::string& name) const;
    QAction* ActionOf(const std::string& name) const;
    QWidget* Client() const { return client_; }
    QToolBar* Toolbar() const { return toolbar_; }
    // The toolbar's entries in the order shown.
    QList<QAction*> ToolbarActions() const;
    // Opens the toolbar's customise dialog.
    void CustomiseToolbar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Binding {
        QWidget* widget = nullptr;
        QAction* action = nullptr;
        CanvasWidget* canvas = nullptr;
        // Invisible children that name the parts of a drawing area (a
        // quadrant's points) for assistive technology, left to right.
        std::vector<QWidget*> parts;
    };

    void BuildControls();
    void BuildMenus();
    void BuildBoardSizeMenu(QMenu* options);
    void BuildToolbarEntries();
    void ApplyToolbarLayout();
    void Mirror(const lodrin::Control* c);
    void MirrorControl(const lodrin::Control& c);
    void Place(const lodrin::Control& c);
    void MirrorAccessible(const lodrin::Control& c, Binding& b);
    void MirrorAccessibleNow(const lodrin::Control& c, Binding& b);
    static void PlaceParts(Binding& b);
    void ApplyScale(double twipsPerPixel);
    void ApplyFonts();
    QWidget* ContainerOf(const lodrin::Control& c) const;
    // Gives the command a control carries, if any.
    void Give(const lodrin::Control& c, lodrin::CommandSource from, int choice);
    int Px(double twips) const;

    lodrin::frmMain& model_;
    lodrin::frmMainEvents& events_;
    QtPlatform& platform_;
    QString folder_;
    // Twips per pixel at the design size, a board size of 100 %.
    static constexpr double kDesignTwipsPerPixel = 15.0;
    double tpp_ = kDesignTwipsPerPixel;
    int blocked_ = 0;

    QWidget* client_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    PieceOverlay* overlay_ = nullptr;
    Announcer* announcer_ = nullptr;
    QActionGroup* sizeGroup_ = nullptr;
    std::map<const lodrin::Control*, Binding> bindings_;
    std::map<std::string, QIcon> imageList_;
    std::array<QAction*, 14> entries_{};  // toolbar entries by position
    bool toolbarBuilt_ = false;
    QPointer<QDialog> customise_;
    int fitLimit_ = 0;               // the largest size the screen holds; 0 until placed
    bool boardTextPending_ = false;  // the board's accessible text is still to tell
};

}  // namespace lodrin::qt
