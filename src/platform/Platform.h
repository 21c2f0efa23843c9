// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform port: everything the game asks of the windowing system that is
// not drawing. The Qt adapter implements it for the real program; the tests
// use a fake that records every call and answers boxes from a script.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Canvas.h"
#include "platform/PlayerLocks.h"
#include "platform/WindowModel.h"

namespace lodrin {

enum class MsgIcon { None, Information, Warning, Question, Error };
enum class MsgButtons { OK, YesNo };
enum class MsgAnswer { OK, Yes, No };

// A screen position in pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A piece drawn floating over the main window while the animation carries it,
// for desktops that do not let a program move the mouse pointer. Positions
// are twips from the main window's client area origin (where frmMain's
// controls are placed): the lower disc's centre, the upper disc `depth`
// twips above it.
struct FloatingPiece {
    int x = 0;
    int y = 0;
    int radius = 0;
    int depth = 0;
    Rgb face = 0;     // the upper disc
    Rgb shade = 0;    // the lower disc
    Rgb outline = 0;  // both discs
};

// Thrown by a test platform's EndProgram so that a test can watch the program
// end without ending itself.
struct ProgramEnded {};

// An input box's cursor that selects the whole text instead.
inline constexpr std::size_t InputTextSelected = std::string::npos;

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box. Lines of `text` are joined by a single '\n'.
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;

    // A modal input box; nullopt when the user cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;

    // The same box with its top left corner at `topLeft` on the screen, as
    // far as the window system lets a box be placed and the screen has room:
    // for a box that must leave part of the window in view. The text cursor
    // stands `cursor` bytes into defaultText, nothing selected, or with
    // InputTextSelected the whole text is selected, as in InputBox.
    virtual std::optional<std::string> InputBoxAt(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& defaultText,
                                                  ScreenPoint /*topLeft*/, std::size_t /*cursor*/) {
        return InputBox(prompt, title, defaultText);
    }

    // The same box with an empty answer and the typing hidden, for a
    // password.
    virtual std::optional<std::string> PasswordBox(const std::string& prompt,
                                                   const std::string& title) {
        return InputBox(prompt, title, "");
    }

    // The user's documents folder, else the home folder; empty when neither
    // is known.
    virtual std::string DocumentsFolder() { return {}; }

    // Asks where to save a file, offering `suggested` (its folder is where
    // the box opens); nullopt when the user cancelled. The name is the one
    // the user typed, in the folder the box showed, whatever characters it
    // holds. Without a file dialog, an input box for the path.
    virtual std::optional<std::string> SaveFileName(const std::string& title,
                                                    const std::string& suggested) {
        return InputBox("Save as:", title, suggested);
    }

    // Tells a screen reader a sentence that nothing on the screen says as
    // text (the computer's roll and move, a suggestion), once, as a
    // notification it speaks without the focus moving. Without a screen
    // reader nothing happens.
    virtual void Announce(const std::string& /*text*/) {}

    // Shows a small window modally and returns when it has been closed.
    virtual void ShowModal(WindowModel& window) = 0;
    // Shows a small window that stays open beside the main window and
    // returns at once; the form must outlive the window.
    virtual void ShowModeless(WindowModel& /*window*/) {}

    // The width in twips of a text in the dialogs' face at a size in points.
    // Without a window system, an estimate of half a point per character.
    virtual int TextWidth(const std::string& text, double points, bool /*bold*/) {
        return static_cast<int>(static_cast<double>(text.size()) * points * 10.0 + 0.5);
    }

    // Waits `ms` milliseconds while window events keep running.
    virtual void Pause(int ms) = 0;
    // Milliseconds on a clock that only runs forward, from any start; what
    // must keep to a schedule (the frames of a glide) reads it.
    virtual std::int64_t Milliseconds() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Plays a sound file asynchronously; a new sound replaces the one playing;
    // a missing file is silent.
    virtual void PlaySound(const std::string& path) = 0;
    // Stops the sound playing, if any.
    virtual void StopSound() {}
    // Whether the player has the sounds on. Off, the sound device is closed,
    // so that nothing of the sound system runs; on, it is opened again.
    virtual void SetSoundOn(bool /*on*/) {}

    // The mouse cursor, in screen pixels.
    virtual ScreenPoint GetCursorPos() = 0;
    virtual void SetCursorPos(ScreenPoint p) = 0;
    // Twips per screen pixel at the current scale (15 at 100 %).
    virtual double TwipsPerPixel() = 0;
    // The screen position (pixels) of the main window's client area origin.
    virtual ScreenPoint WindowOrigin() = 0;
    // Whether SetCursorPos really moves the pointer; some desktops (Wayland)
    // never let a program move it.
    virtual bool CursorMovable() { return true; }
    // The pointer over the whole main window: a cursor file of the program
    // folder, or empty for the ordinary pointer.
    virtual void SetWindowMouseIcon(const std::string& /*path*/) {}
    // Shows or moves the floating piece; HideFloatingPiece removes it.
    virtual void ShowFloatingPiece(const FloatingPiece& /*piece*/) {}
    virtual void HideFloatingPiece() {}

    // The locks that keep a player's files to one copy of the program.
    virtual PlayerLocks& Locks() = 0;

    // Opens a document with its associated application. Returns a result
    // code: above 32 for success, 2 for a missing file, 31 when no
    // application would open it.
    virtual int OpenDocument(const std::string& path) = 0;

    // Puts a text on the desktop's clipboard, for pasting into another
    // program.
    virtual void SetClipboardText(const std::string& text) = 0;
    // The text on the desktop's clipboard, as it is there (however long);
    // nullopt when the clipboard holds no text.
    virtual std::optional<std::string> ClipboardText() = 0;

    // Hands a task from another thread to the window's thread, which runs it
    // among its events, after those already waiting. Without a window
    // thread the task is dropped: what it tells is asked for again.
    virtual void RunOnWindowThread(std::function<void()> /*task*/) {}

    // Uniform random number in [0, 1).
    virtual double Random() = 0;
    // Seeds the generator from the clock.
    virtual void Randomize() = 0;

    // Flushes the settings store and ends the program at once. Never returns.
    [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace lodrin
