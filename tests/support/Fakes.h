// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes of the ports. Each records every call in order, in a readable log
// and as structured records, and answers message and input boxes from
// queues that the test fills, so a whole sequence of handlers can be played
// and checked without a display.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "display/BoardFocus.h"
#include "display/Display.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "ui/Form.h"

namespace lodrin::test {

struct MessageRecord {
    std::string text;
    std::string title;
    MsgIcon icon;
    MsgButtons buttons;
};

struct InputRecord {
    std::string prompt;
    std::string title;
    std::string defaultText;
    bool hidden = false;                     // a password box: the typing is not shown
    std::optional<ScreenPoint> topLeft;      // where the box was asked to be
    std::size_t cursor = InputTextSelected;  // where its text cursor was asked to stand
};

// The players' locks as sets of paths: `elsewhere` plays the locks other
// copies hold, `unavailable` those that cannot be made; a lock this copy
// holds is in `held` until it is dropped. Every Take is kept in `taken`.
class FakePlayerLocks : public PlayerLocks {
public:
    std::set<std::filesystem::path> elsewhere;
    std::set<std::filesystem::path> unavailable;
    std::set<std::filesystem::path> held;
    std::vector<std::filesystem::path> taken;
    // Called at each Take, before it answers (to see what was written by then).
    std::function<void(const std::filesystem::path&)> onTake;

    Result Take(const std::filesystem::path& path) override;
};

class FakePlatform : public Platform {
public:
    // Answers for the next message boxes; an empty queue answers OK (or Yes
    // for Yes/No boxes).
    std::deque<MsgAnswer> messageAnswers;
    // Answers for the next input boxes; nullopt is Cancel. An empty queue
    // answers Cancel.
    std::deque<std::optional<std::string>> inputAnswers;
    // What the user does in the next modal forms; an empty queue just closes.
    // The splash closes itself and takes no action from this queue, only
    // from splashActions.
    std::deque<std::function<void(Form&)>> formActions;
    std::deque<std::function<void(Form&)>> splashActions;
    // The forms shown beside the main window, in order.
    std::vector<Form*> modelessForms;
    // When set, answers each message box it returns a value for, before the
    // queue is asked (a whole game answers by the text).
    std::function<std::optional<MsgAnswer>(const MessageRecord&)> answerFor;
    // Values for Random(); when empty a seeded generator answers.
    std::deque<double> randomValues;

    std::vector<MessageRecord> messages;
    std::vector<InputRecord> inputs;
    std::vector<std::string> modalForms;
    std::vector<int> pauses;
    std::vector<std::string> sounds;      // file names
    std::vector<std::string> soundPaths;  // as asked for
    std::vector<std::string> documents;
    std::string clipboard;  // the last text put on the clipboard, or the one to paste
    bool clipboardHoldsText = true;
    // Every call, in order, e.g. "MessageBox(Lodrin|text)", "Pause(500)",
    // "PlaySound(MoveSnd.wav)" (the file name only), "SetCursorPos(10,20)".
    std::vector<std::string> log;

    int documentResult = 33;
    double twipsPerPixel = 15.0;
    ScreenPoint origin{100, 100};
    ScreenPoint cursor{0, 0};
    std::vector<ScreenPoint> cursorMoves;
    // False plays a desktop that ignores SetCursorPos (it is still recorded).
    bool cursorMovable = true;
    std::vector<FloatingPiece> floatingPieces;  // every position shown
    bool floatingShown = false;
    int randomizeCalls = 0;
    // Called during every Pause, e.g. to let a test click in the middle of
    // an animation.
    std::function<void(int)> onPause;
    // The clock: it runs only through pauses (and whatever a test adds to
    // it, e.g. the time a frame takes to draw).
    std::int64_t clock = 0;
    std::int64_t Milliseconds() override { return clock; }

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<std::string> PasswordBox(const std::string& prompt,
                                           const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> InputBoxAt(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText, ScreenPoint topLeft,
                                          std::size_t cursor) override;
    // The user's documents folder, as the desktop would give it.
    std::string documentsFolder;
    std::string DocumentsFolder() override { return documentsFolder; }
    void ShowModal(WindowModel& window) override;
    void ShowModeless(WindowModel& window) override;
    // Every sentence told to a screen reader, in order (not logged).
    std::vector<std::string> announcements;
    void Announce(const std::string& text) override { announcements.push_back(text); }
    void Pause(int ms) override;
    void PlaySound(const std::string& path) override;
    void StopSound() override { log.push_back("StopSound"); }
    // What the game last said of the player's sounds (not logged).
    std::optional<bool> soundOn;
    void SetSoundOn(bool on) override { soundOn = on; }
    ScreenPoint GetCursorPos() override { return cursor; }
    void SetCursorPos(ScreenPoint p) override;
    double TwipsPerPixel() override { return twipsPerPixel; }
    ScreenPoint WindowOrigin() override { return origin; }
    bool CursorMovable() override { return cursorMovable; }
    // Logged as "SetWindowMouseIcon(3dcursor.ico)" (the file name only).
    void SetWindowMouseIcon(const std::string& path) override;
    // Logged once per showing as "ShowFloatingPiece" and "HideFloatingPiece".
    void ShowFloatingPiece(const FloatingPiece& piece) override;
    void HideFloatingPiece() override;
    FakePlayerLocks locks;
    PlayerLocks& Locks() override { return locks; }
    int OpenDocument(const std::string& path) override;
    void SetClipboardText(const std::string& text) override;
    // Answers `clipboard`; nothing when `clipboardHoldsText` is false.
    // Logged as "ClipboardText".
    std::optional<std::string> ClipboardText() override;
    double Random() override;
    void Randomize() override { ++randomizeCalls; }
    [[noreturn]] void EndProgram() override;
    // Kept from any thread until RunWindowTasks runs them, as the window's
    // event loop would (not logged).
    void RunOnWindowThread(std::function<void()> task) override;
    // Runs the tasks handed over so far, and those they hand over; how many.
    int RunWindowTasks();

    // The texts of the message boxes shown so far.
    std::vector<std::string> MessageTexts() const;

private:
    std::mt19937 rng_{12345};
    std::mutex tasksLock_;
    std::deque<std::function<void()>> tasks_;
};

class FakeSettings : public SettingsStore {
public:
    // (app, section, key) -> value
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
    int flushes = 0;

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void DeleteSetting(const std::string& app, const std::string& section,
                       const std::string& key) override;
    // True plays a settings file that cannot be written.
    bool flushFails = false;
    bool Flush() override {
        ++flushes;
        return !flushFails;
    }
    // Values another run of the program has written, taken in by Reread.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> writtenElsewhere;
    void Reread() override;

    bool Has(const std::string& section, const std::string& key,
             const std::string& app = "Lodrin") const;
    std::string Get(const std::string& section, const std::string& key,
                    const std::string& app = "Lodrin") const;
};

// One recorded drawing call.
struct DrawCall {
    enum Kind { Background, Fill, Outline, Circle, Sector, MouseIcon, Line };
    Kind kind = Background;
    int x = 0, y = 0, w = 0, h = 0;  // Circle: x,y centre, w radius; Sector: x,y centre, w radius;
                                     // Line: from x,y to w,h
    Rgb colour = 0;                  // fill colour (Outline: the outline colour)
    Rgb colour2 = 0;                 // Outline: the fill; Circle: the outline
    double start = 0, end = 0;       // Sector angles
    int width = 0;                   // Line
    std::string path;                // MouseIcon
};

class FakeCanvas : public Canvas {
public:
    explicit FakeCanvas(std::string areaName = {}) : name(std::move(areaName)) {}
    std::string name;
    std::vector<DrawCall> calls;

    void SetBackground(Rgb colour) override;
    void FillRect(int x, int y, int w, int h, Rgb colour) override;
    void OutlineRect(int x, int y, int w, int h, Rgb outline, Rgb fill) override;
    void Circle(int cx, int cy, int radius, Rgb fill, Rgb outline) override;
    void Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                Rgb colour) override;
    void Line(int x1, int y1, int x2, int y2, int width, Rgb colour) override;
    void SetMouseIcon(const std::string& path) override;

    // The calls of one kind.
    std::vector<DrawCall> Of(DrawCall::Kind kind) const;
};

// A display that only records what it was asked, e.g.
// "RedrawParts(1,0,5,5,0)".
class RecordingDisplay : public Display {
public:
    std::vector<std::string> log;
    // The side each die was drawn for and each move's pieces glided for, in
    // order.
    std::vector<int> sides;
    void RedrawBoard() override { log.push_back("RedrawBoard"); }
    void RedrawParts(int bar, int bin, int a, int b, bool cube) override;
    void DrawPointPieces(int point, int selected) override;
    void DrawBarPieces(int player, int selected) override;
    void DrawDie(int die, int position, int value, int side) override;
    void ClearDice() override { log.push_back("ClearDice"); }
    // Each showing of the human's dice left to play, with the fading asked
    // for (not logged).
    std::vector<bool> diceLeftShown;
    void ShowDiceLeft(bool dimUsed) override { diceLeftShown.push_back(dimUsed); }
    void SetPieceCursor() override { log.push_back("SetPieceCursor"); }
    void RestorePointer() override { log.push_back("RestorePointer"); }
    // The start of an animated move; the flow plays its steps itself.
    void BeginGlides(int mover) override {
        log.push_back("AnimateMove");
        sides.push_back(mover);
    }
    // Where the keys were last shown to stand (not logged).
    BoardFocus focus{};
    void ShowBoardFocus(const BoardFocus& f) override { focus = f; }
    void DrawCube() override { log.push_back("DrawCube"); }
    void ParkCursor() override { log.push_back("ParkCursor"); }
    // Runs in each GlidePiece, as the window's events may while the piece
    // travels.
    std::function<void()> onGlide;
    void GlidePiece(int from, int to, int mover) override {
        sides.push_back(mover);
        log.push_back("GlidePiece(" + std::to_string(from) + "," + std::to_string(to) + ")");
        if (onGlide) onGlide();
    }
};

}  // namespace lodrin::test
