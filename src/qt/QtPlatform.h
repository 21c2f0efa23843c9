// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform port over Qt: message and input boxes, modal forms, the one
// pause timer, sounds, the mouse cursor, documents, the random generator and
// the end of the program.

#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/Platform.h"
#include "qt/QtPlayerLocks.h"
#include "qt/SoundOutput.h"

class QDialog;
class QEventLoop;
class QWidget;

namespace lodrin {
class SettingsStore;
}

namespace lodrin::qt {

class PieceOverlay;

// What the platform needs of the main window.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // The window modal boxes belong to.
    virtual QWidget* DialogParent() = 0;
    // The board scale: twips per logical pixel, 15 at 100 %.
    virtual double TwipsPerPixel() const = 0;
    // The client area's top left corner on the screen, in logical pixels.
    virtual QPoint ClientOrigin() const = 0;
    // While a modal box is open the window takes no input, but it can still
    // be closed.
    virtual void SetInputBlocked(bool blocked) = 0;
    // The layer over the client area that carries the animation's pointer
    // and floating piece, or nullptr.
    virtual PieceOverlay* Overlay() { return nullptr; }
    // Tells a screen reader a sentence (qt/Announcer).
    virtual void Announce(const QString& /*text*/) {}
};

class QtPlatform : public QObject, public lodrin::Platform {
    Q_OBJECT

public:
    explicit QtPlatform(lodrin::SettingsStore& settings);
    ~QtPlatform() override;

    void SetMainWindow(MainWindowHost* host) { host_ = host; }

    // What ending the program finally does; the default leaves the process
    // at once. Tests put a function here that throws.
    std::function<void()> terminate;
    // What ending the program does first: the work beside the window stops.
    std::function<void()> beforeEnd;

    // Shows a dialog modally and returns its result. The modality is our own:
    // the main window and the dialogs under this one stop taking input, but
    // the main window can still be closed, which ends the program.
    int RunModal(QDialog& dialog);
    // The modal dialog on top, or nullptr.
    QDialog* TopDialog() const;

    // Starts opening the audio device in the background, ahead of the first
    // sound (the main window's first showing); PlaySound does it otherwise.
    void PrepareSound() { sound_.Prepare(); }
    // How long after the last sound's start the sound device rests.
    static constexpr int SoundRestMs = 3000;
    const SoundOutput& Sound() const { return sound_; }

    // How long the manual command waits for the desktop's verdict on
    // opening a document (see OpenWithDesktop).
    std::chrono::milliseconds documentVerdictWait{3000};

    // How many pauses are waiting at this moment.
    int PauseDepth() const { return static_cast<int>(pauses_.size()); }

    lodrin::MsgAnswer MessageBox(const std::string& text, const std::string& title,
                                 lodrin::MsgIcon icon, lodrin::MsgButtons buttons) override;
    std::optional<std::string> PasswordBox(const std::string& prompt,
                                           const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> InputBoxAt(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText,
                                          lodrin::ScreenPoint topLeft, std::size_t cursor) override;
    void ShowModal(lodrin::WindowModel& window) override;
    void ShowModeless(lodrin::WindowModel& window) override;
    void Announce(const std::string& text) override;
    int TextWidth(const std::string& text, double points, bool bold) override;
    void Pause(int ms) override;
    void PlaySound(const std::string& path) override;
    void StopSound() override { sound_.Stop(); }
    void SetSoundOn(bool on) override { sound_.SetOn(on); }
    lodrin::ScreenPoint GetCursorPos() override;
    void SetCursorPos(lodrin::ScreenPoint p) override;
    double TwipsPerPixel() override;
    lodrin::ScreenPoint WindowOrigin() override;
    bool CursorMovable() override;
    void SetWindowMouseIcon(const std::string& path) override;
    void ShowFloatingPiece(const lodrin::FloatingPiece& piece) override;
    void HideFloatingPiece() override;
    lodrin::PlayerLocks& Locks() override { return locks_; }
    int OpenDocument(const std::string& path) override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> ClipboardText() override;
    void RunOnWindowThread(std::function<void()> task) override;
    std::string DocumentsFolder() override;
    std::optional<std::string> SaveFileName(const std::string& title,
                                            const std::string& suggested) override;
    double Random() override;
    void Randomize() override;
    [[noreturn]] void EndProgram() override;

private:
    void EndPauses();
    QWidget* Parent() const;
    // The input box, with the typing shown or hidden, centred on the window
    // or with its top left corner at a place on the screen.
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText, QLineEdit::EchoMode echo,
                                       std::optional<lodrin::ScreenPoint> topLeft = std::nullopt,
                                       std::size_t cursor = lodrin::InputTextSelected);

    lodrin::SettingsStore& settings_;
    QtPlayerLocks locks_;
    MainWindowHost* host_ = nullptr;

    // The one pause timer: a pause started inside another restarts it, and
    // its tick ends every pause waiting at that moment.
    QTimer pauseTimer_;
    std::vector<QEventLoop*> pauses_;

    std::vector<QPointer<QDialog>> dialogs_;

    SoundOutput sound_;
    // Rests the sound device once no sound has started for a while.
    QTimer soundRest_;

    std::mt19937_64 rng_{5489u};
};

}  // namespace lodrin::qt
