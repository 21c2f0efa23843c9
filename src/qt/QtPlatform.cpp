// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtPlatform.h"

#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/SettingsStore.h"
#include "qt/DocumentOpener.h"
#include "qt/FormViews.h"
#include "qt/PieceOverlay.h"
#include "qt/UNameView.h"
#include "ui/Form.h"

namespace lodrin::qt {

namespace {

// Runs its function when the scope is left, also by an exception (a test's
// end of the program leaves through the event loops).
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> f) : f_(std::move(f)) {}
    ~ScopeExit() { f_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> f_;
};

QString Title(const std::string& title) {
    return title.empty() ? QStringLiteral("Lodrin") : QString::fromStdString(title);
}

QMessageBox::Icon ToQtIcon(lodrin::MsgIcon icon) {
    switch (icon) {
        case lodrin::MsgIcon::Information:
            return QMessageBox::Information;
        case lodrin::MsgIcon::Warning:
            return QMessageBox::Warning;
        case lodrin::MsgIcon::Question:
            return QMessageBox::Question;
        case lodrin::MsgIcon::Error:
            return QMessageBox::Critical;
        case lodrin::MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Keeps a window with its top left corner at a place on the screen, moved
// up and left as far as it would reach past the edges of the screen the
// place is on; placed again when it shows, when its frame is known.
class ScreenPlace : public QObject {
public:
    ScreenPlace(QWidget& window, QPoint at) : window_(window), at_(at) {
        window_.installEventFilter(this);
    }
    ~ScreenPlace() override { window_.removeEventFilter(this); }
    ScreenPlace(const ScreenPlace&) = delete;
    ScreenPlace& operator=(const ScreenPlace&) = delete;

    void Place() {
        QPoint at = at_;
        if (const QScreen* screen = QGuiApplication::screenAt(at)) {
            const QRect room = screen->availableGeometry();
            const QSize size = window_.frameGeometry().size();
            at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
            at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
        }
        if (window_.frameGeometry().topLeft() != at) window_.move(at);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) Place();
        return false;
    }

private:
    QWidget& window_;
    QPoint at_;
};

}  // namespace

QtPlatform::QtPlatform(lodrin::SettingsStore& settings) : settings_(settings) {
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pauseTimer_, &QTimer::timeout, this, &QtPlatform::EndPauses);
    soundRest_.setSingleShot(true);
    soundRest_.setInterval(SoundRestMs);
    // A sound still playing then (the long ones at game end) is asked
    // about again a moment later.
    connect(&soundRest_, &QTimer::timeout, this, [this] {
        if (!sound_.Rest()) soundRest_.start(500);
    });
    Randomize();
}

QtPlatform::~QtPlatform() = default;

QWidget* QtPlatform::Parent() const { return host_ ? host_->DialogParent() : nullptr; }

QDialog* QtPlatform::TopDialog() const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

int QtPlatform::RunModal(QDialog& dialog) {
    QPointer<QDialog> guard(&dialog);
    QPointer<QDialog> below(TopDialog());
    if (below) below->setEnabled(false);
    if (host_) host_->SetInputBlocked(true);
    dialogs_.push_back(guard);
    const ScopeExit restore([&] {
        dialogs_.erase(std::find(dialogs_.begin(), dialogs_.end(), guard));
        if (host_) host_->SetInputBlocked(false);
        if (below) {
            below->setEnabled(true);
            below->activateWindow();
        } else if (QWidget* window = Parent(); window && window->isVisible()) {
            window->activateWindow();  // the keyboard goes back to the game
        }
    });

    // Qt's own modality would also swallow the main window's close request;
    // the program must end when the window is closed, box or no box.
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (guard && guard->isVisible()) loop.exec();
    return guard ? guard->result() : QDialog::Rejected;
}

lodrin::MsgAnswer QtPlatform::MessageBox(const std::string& text, const std::string& title,
                                         lodrin::MsgIcon icon, lodrin::MsgButtons buttons) {
    QMessageBox box(Parent());
    // The boxes' texts grow with the board, as the dialogs' do.
    box.setFont(DialogFont(8.25, false, DialogTwipsPerPixel(Parent())));
    box.setWindowTitle(Title(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setIcon(ToQtIcon(icon));
    QPushButton* yes = nullptr;
    QPushButton* ok = nullptr;
    if (buttons == lodrin::MsgButtons::YesNo) {
        yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    RunModal(box);
    if (buttons == lodrin::MsgButtons::YesNo)
        return box.clickedButton() == yes ? lodrin::MsgAnswer::Yes : lodrin::MsgAnswer::No;
    return lodrin::MsgAnswer::OK;
}

std::optional<std::string> QtPlatform::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
    return AskText(prompt, title, defaultText, QLineEdit::Normal);
}

std::optional<std::string> QtPlatform::InputBoxAt(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& defaultText,
                                                  lodrin::ScreenPoint topLeft, std::size_t cursor) {
    return AskText(prompt, title, defaultText, QLineEdit::Normal, topLeft, cursor);
}

std::optional<std::string> QtPlatform::PasswordBox(const std::string& prompt,
                                                   const std::string& title) {
    return AskText(prompt, title, "", QLineEdit::Password);
}

std::optional<std::string> QtPlatform::AskText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText,
                                               QLineEdit::EchoMode echo,
                                               std::optional<lodrin::ScreenPoint> topLeft,
                                               std::size_t cursor) {
    QInputDialog dialog(Parent());
    dialog.setFont(DialogFont(8.25, false, DialogTwipsPerPixel(Parent())));
    dialog.setWindowTitle(Title(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(echo);
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    std::optional<ScreenPlace> place;
    if (topLeft) {
        // Placed before it shows, so that it is not centred on the window,
        // and placed again once its frame is known.
        dialog.adjustSize();
        place.emplace(dialog, QPoint(topLeft->x, topLeft->y));
        place->Place();
    }
    if (cursor != lodrin::InputTextSelected) {
        // The box selects its whole text as it shows: the cursor is placed
        // once it has shown, at the character the byte offset begins.
        const qsizetype at =
            QString::fromUtf8(defaultText.data(),
                              static_cast<qsizetype>(std::min(cursor, defaultText.size())))
                .size();
        QTimer::singleShot(0, &dialog, [&dialog, at] {
            if (auto* line = dialog.findChild<QLineEdit*>()) {
                line->deselect();
                line->setCursorPosition(static_cast<int>(at));
            }
        });
    }
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

std::string QtPlatform::DocumentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || !QFileInfo(docs).isDir()) docs = QDir::homePath();
    return docs.toStdString();
}

std::optional<std::string> QtPlatform::SaveFileName(const std::string& title,
                                                    const std::string& suggested) {
    QString offered = QString::fromStdString(suggested);
    for (;;) {
        QFileDialog dialog(Parent(), Title(title), QFileInfo(offered).absolutePath(),
                           QStringLiteral("Match files (*.mat);;All files (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("mat"));
        // Replacing a file is asked below, of the file that will be written.
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(QFileInfo(offered).fileName());
        if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
        // The box reads quotes in its line as a list of names ("a" "b"):
        // the file is the one whose name was typed, as typed.
        QString path;
        const auto* line = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (line && !line->text().isEmpty()) {
            path = dialog.directory().absoluteFilePath(line->text());
            if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".mat");
        } else if (!dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().front();
        } else {
            return std::nullopt;
        }
        if (!QFileInfo::exists(path)) return path.toStdString();
        const std::string replace = QFileInfo(path).fileName().toStdString() +
                                    " already exists.\nDo you want to replace it?";
        if (MessageBox(replace, title, lodrin::MsgIcon::Warning, lodrin::MsgButtons::YesNo) ==
            lodrin::MsgAnswer::Yes)
            return path.toStdString();
        offered = path;
    }
}

void QtPlatform::ShowModal(lodrin::WindowModel& window) {
    // Every window model is a Form.
    auto& form = dynamic_cast<lodrin::Form&>(window);
    const FormViewFactory* factory = FindFormView(form.Name());
    if (!factory) {
        qWarning("Lodrin: no view for the window %s", form.Name().c_str());
        return;
    }
    std::unique_ptr<QDialog> dialog = (*factory)(form, Parent());
    if (dialog) RunModal(*dialog);
}

void QtPlatform::ShowModeless(lodrin::WindowModel& model) {
    auto& form = dynamic_cast<lodrin::Form&>(model);
    const FormViewFactory* factory = FindFormView(form.Name());
    if (!factory) {
        qWarning("Lodrin: no view for the window %s", form.Name().c_str());
        return;
    }
    // The window deletes itself when closed; the form outlives it.
    QDialog* dialog = (*factory)(form, Parent()).release();
    if (!dialog) return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    if (QWidget* window = Parent()) window->activateWindow();
}

void QtPlatform::Announce(const std::string& text) {
    if (host_) host_->Announce(QString::fromStdString(text));
}

int QtPlatform::TextWidth(const std::string& text, double points, bool bold) {
    const double tpp = TwipsPerPixel();
    const QFontMetrics metrics(DialogFont(points, bold, tpp));
    return static_cast<int>(
        std::lround(metrics.horizontalAdvance(QString::fromStdString(text)) * tpp));
}

void QtPlatform::Pause(int ms) {
    // Nothing to wait for: no events run, and the timer of a pause that is
    // waiting goes on untouched.
    if (ms <= 0) return;
    // Restarting the one timer is what makes a pause inside a pause end both
    // at the next tick. The nested loop sleeps until an event arrives, so a
    // long pause costs no CPU.
    pauseTimer_.start(ms);
    QEventLoop loop;
    pauses_.push_back(&loop);
    const ScopeExit forget(
        [&] { pauses_.erase(std::find(pauses_.begin(), pauses_.end(), &loop)); });
    loop.exec();
}

void QtPlatform::EndPauses() {
    for (QEventLoop* loop : pauses_) loop->quit();
}

void QtPlatform::PlaySound(const std::string& path) {
    // A new sound replaces the one playing; nothing ever waits for a sound.
    sound_.Play(path);
    soundRest_.start(SoundRestMs);
}

lodrin::ScreenPoint QtPlatform::GetCursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtPlatform::SetCursorPos(lodrin::ScreenPoint p) {
    // Where the pointer cannot be moved (Wayland) Qt would only complain at
    // every frame of a glide; the overlay's floating piece shows the move.
    if (!CursorMovable()) return;
    QCursor::setPos(p.x, p.y);
}

double QtPlatform::TwipsPerPixel() { return host_ ? host_->TwipsPerPixel() : 15.0; }

lodrin::ScreenPoint QtPlatform::WindowOrigin() {
    if (!host_) return {0, 0};
    const QPoint p = host_->ClientOrigin();
    return {p.x(), p.y()};
}

bool QtPlatform::CursorMovable() { return PieceOverlay::PointerMovable(); }

void QtPlatform::SetWindowMouseIcon(const std::string& path) {
    if (PieceOverlay* overlay = host_ ? host_->Overlay() : nullptr)
        overlay->SetWindowPointer(QString::fromStdString(path), TwipsPerPixel());
}

void QtPlatform::ShowFloatingPiece(const lodrin::FloatingPiece& piece) {
    if (PieceOverlay* overlay = host_ ? host_->Overlay() : nullptr)
        overlay->ShowPiece(piece, TwipsPerPixel());
}

void QtPlatform::HideFloatingPiece() {
    if (PieceOverlay* overlay = host_ ? host_->Overlay() : nullptr) overlay->HidePiece();
}

int QtPlatform::OpenDocument(const std::string& path) {
    // The result codes of the shell call the manual command was written for:
    // 2 the file is missing, 31 nothing would open it, above 32 success.
    // 3 when even the folder is missing.
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).absoluteDir().exists()) return 3;
    if (!QFileInfo(file).isFile()) return DocumentMissing;
    // The window goes on painting while the desktop decides, but takes no
    // input, as while a box is open: the command is not over yet.
    if (host_) host_->SetInputBlocked(true);
    const ScopeExit unblock([this] {
        if (host_) host_->SetInputBlocked(false);
    });
    return OpenWithDesktop(file, documentVerdictWait);
}

void QtPlatform::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::optional<std::string> QtPlatform::ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
}

void QtPlatform::RunOnWindowThread(std::function<void()> task) {
    // A queued call on this object, which lives on the window's thread.
    QMetaObject::invokeMethod(
        this, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

double QtPlatform::Random() {
    // 53 random bits scaled into [0, 1); never 1.
    return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

void QtPlatform::Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    rng_.seed(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(tick) << 17));
}

void QtPlatform::EndProgram() {
    // Every file of the game is written and closed within one call, so
    // leaving here never leaves a file half written; the settings are
    // flushed first, once the work beside the window has stopped.
    if (beforeEnd) std::exchange(beforeEnd, nullptr)();
    settings_.Flush();
    // The player's lock goes too: the next start finds the player free.
    locks_.ReleaseAll();
    if (terminate) terminate();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace lodrin::qt
