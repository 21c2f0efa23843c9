// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fakes.h"

#include <filesystem>

#include "ui/Form.h"

namespace lodrin::test {

// Stands in for the windows, player locks, settings store, canvas and board display, so that tests
// can run the program without a screen. Calls are recorded in lists of their own kind, and many
// also in a text log that shows their order across kinds. Where the program expects an answer, the
// platform takes the next one from a queue the test filled, or a default once the queue is empty.
// Work meant for the window thread waits in a locked queue until the test runs it.
MsgAnswer FakePlatform::MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                   MsgButtons buttons) {
    // Recorded before an answer is chosen, because answerFor is handed this very record.
    messages.push_back({text, title, icon, buttons});
    log.push_back("MessageBox(" + title + "|" + text + ")");
    MsgAnswer a = buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::OK;
    // answerFor comes before the queue. When it gives an answer the queue is left as it was, and
    // when it gives nullopt the queue and then the default decide.
    if (answerFor) {
        if (const std::optional<MsgAnswer> answer = answerFor(messages.back())) return *answer;
    }
    if (!messageAnswers.empty()) {
        a = messageAnswers.front();
        messageAnswers.pop_front();
    }
    return a;
}

std::optional<std::string> FakePlatform::PasswordBox(const std::string& prompt,
                                                     const std::string& title) {
    auto answer = InputBox(prompt, title, "");
    // InputBox has just added its record, so back() is this prompt's. In the log a password prompt
    // therefore reads as an InputBox.
    inputs.back().hidden = true;
    return answer;
}

std::optional<std::string> FakePlatform::InputBox(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& defaultText) {
    inputs.push_back({prompt, title, defaultText, false, std::nullopt});
    log.push_back("InputBox(" + title + "|" + prompt + ")");
    std::optional<std::string> a;
    // With no answer queued the result is nullopt; defaultText is recorded but not returned.
    if (!inputAnswers.empty()) {
        a = inputAnswers.front();
        inputAnswers.pop_front();
    }
    return a;
}

std::optional<std::string> FakePlatform::InputBoxAt(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::string& defaultText,
                                                    ScreenPoint topLeft, std::size_t cursorAt) {
    // Answered before the place is noted: the record is the box's own.
    const std::size_t at = inputs.size();
    // The index was taken before the call, so it still finds this box's record if the list has
    // since moved its elements or grown further.
    auto answer = InputBox(prompt, title, defaultText);
    inputs[at].topLeft = topLeft;
    inputs[at].cursor = cursorAt;
    return answer;
}

void FakePlatform::ShowModal(WindowModel& window) {
    // A window that is not a Form makes this cast throw std::bad_cast.
    auto& form = dynamic_cast<Form&>(window);
    modalForms.push_back(form.Name());
    log.push_back("ShowModal(" + form.Name() + ")");
    auto& actions = form.Name() == "frmSplash" ? splashActions : formActions;
    if (!actions.empty()) {
        // The action leaves the queue before it runs, so if it opens another form, that form gets
        // the next action and not this one again.
        auto action = std::move(actions.front());
        actions.pop_front();
        action(form);
    }
}

void FakePlatform::ShowModeless(WindowModel& window) {
    auto& form = dynamic_cast<Form&>(window);
    // Keeps a pointer without owning the form, so the form must still exist when a test uses this
    // list.
    modelessForms.push_back(&form);
    log.push_back("ShowModeless(" + form.Name() + ")");
}

void FakePlatform::Pause(int ms) {
    pauses.push_back(ms);
    log.push_back("Pause(" + std::to_string(ms) + ")");
    // No real time passes. The clock moves before onPause runs, so the callback sees the time
    // after the pause.
    if (ms > 0) clock += ms;
    if (onPause) onPause(ms);
}

void FakePlatform::PlaySound(const std::string& path) {
    // The log gets the file name alone, so expected logs do not depend on the folder; soundPaths
    // keeps the full path.
    const std::string name = std::filesystem::path(path).filename().string();
    sounds.push_back(name);
    soundPaths.push_back(path);
    log.push_back("PlaySound(" + name + ")");
}

void FakePlatform::SetCursorPos(ScreenPoint p) {
    // The move is recorded even when the cursor may not move, so a test can tell a refused move
    // from one not tried.
    if (cursorMovable) cursor = p;
    cursorMoves.push_back(p);
}

void FakePlatform::SetWindowMouseIcon(const std::string& path) {
    log.push_back("SetWindowMouseIcon(" + std::filesystem::path(path).filename().string() + ")");
}

void FakePlatform::ShowFloatingPiece(const FloatingPiece& piece) {
    // Logged once per showing, while each position goes to floatingPieces: three calls and a hide
    // give two log lines and three pieces.
    if (!floatingShown) log.push_back("ShowFloatingPiece");
    floatingShown = true;
    floatingPieces.push_back(piece);
}

void FakePlatform::HideFloatingPiece() {
    if (floatingShown) log.push_back("HideFloatingPiece");
    floatingShown = false;
}

namespace {

// A fake lock: its path stays in the set of held locks while it lives.
class FakeHeldLock : public HeldLock {
public:
    FakeHeldLock(std::set<std::filesystem::path>& held, std::filesystem::path path)
        : held_(held), path_(std::move(path)) {
        // Uses the member, since the parameter has been moved from by now.
        held_.insert(path_);
    }
    ~FakeHeldLock() override { held_.erase(path_); }
    // A copy would erase the path when destroyed, while the first lock still counted as held.
    FakeHeldLock(const FakeHeldLock&) = delete;
    FakeHeldLock& operator=(const FakeHeldLock&) = delete;

private:
    // Refers to the set of the FakePlayerLocks that made the lock, which must outlive it.
    std::set<std::filesystem::path>& held_;
    std::filesystem::path path_;
};

}  // namespace

PlayerLocks::Result FakePlayerLocks::Take(const std::filesystem::path& path) {
    taken.push_back(path);
    // Runs before the sets are looked at, so the callback can change the outcome of this same
    // call, for example by adding the path to elsewhere.
    if (onTake) onTake(path);
    // InUse wins over Unavailable when a path is in both kinds of set. Refusing a held path also
    // keeps one lock per path, so destroying a lock cannot release another's.
    if (elsewhere.count(path) || held.count(path)) return {Outcome::InUse, nullptr};
    if (unavailable.count(path)) return {Outcome::Unavailable, nullptr};
    return {Outcome::Taken, std::make_unique<FakeHeldLock>(held, path)};
}

int FakePlatform::OpenDocument(const std::string& path) {
    documents.push_back(path);
    log.push_back("OpenDocument(" + path + ")");
    return documentResult;
}

void FakePlatform::SetClipboardText(const std::string& text) {
    clipboard = text;
    log.push_back("SetClipboardText(" + text + ")");
}

std::optional<std::string> FakePlatform::ClipboardText() {
    log.push_back("ClipboardText");
    if (!clipboardHoldsText) return std::nullopt;
    return clipboard;
}

double FakePlatform::Random() {
    // Queued values are returned as they are, with no range check; after them come random ones
    // from 0 up to but not including 1.
    if (!randomValues.empty()) {
        const double v = randomValues.front();
        randomValues.pop_front();
        return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

void FakePlatform::EndProgram() {
    log.push_back("EndProgram");
    // Throws so that control does not return to the caller, which is why the log entry is made
    // first.
    throw ProgramEnded{};
}

std::vector<std::string> FakePlatform::MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

namespace {

// Builds a record whose w and h depend on the kind: a circle or sector keeps its radius in w, and
// a line keeps its second end in both.
DrawCall Call(DrawCall::Kind kind, int x = 0, int y = 0, int w = 0, int h = 0, Rgb colour = 0,
              Rgb colour2 = 0) {
    DrawCall c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.colour = colour;
    c.colour2 = colour2;
    return c;
}

}  // namespace

std::string FakeSettings::GetSetting(const std::string& app, const std::string& section,
                                     const std::string& key, const std::string& defaultValue) {
    auto it = values.find({app, section, key});
    // The default stands in for a missing key alone; a value stored as an empty string is returned
    // as it is.
    return it == values.end() ? defaultValue : it->second;
}

void FakeSettings::SaveSetting(const std::string& app, const std::string& section,
                               const std::string& key, const std::string& value) {
    values[{app, section, key}] = value;
}

void FakeSettings::DeleteSetting(const std::string& app, const std::string& section,
                                 const std::string& key) {
    values.erase({app, section, key});
}

void FakeSettings::Reread() {
    // Brings in values a test set as written by another program, replacing those held here. They
    // are then cleared, so a second reread does not undo a later SaveSetting.
    for (const auto& [key, value] : writtenElsewhere) values[key] = value;
    writtenElsewhere.clear();
}

bool FakeSettings::Has(const std::string& section, const std::string& key,
                       const std::string& app) const {
    return values.count({app, section, key}) > 0;
}

std::string FakeSettings::Get(const std::string& section, const std::string& key,
                              const std::string& app) const {
    auto it = values.find({app, section, key});
    // A missing key and an empty value look the same here; Has tells them apart.
    return it == values.end() ? std::string() : it->second;
}

void FakeCanvas::SetBackground(Rgb colour) {
    DrawCall c = Call(DrawCall::Background);
    c.colour = colour;
    calls.push_back(c);
}

void FakeCanvas::FillRect(int x, int y, int w, int h, Rgb colour) {
    DrawCall c = Call(DrawCall::Fill, x, y, w, h, colour);
    calls.push_back(c);
}

void FakeCanvas::OutlineRect(int x, int y, int w, int h, Rgb outline, Rgb fill) {
    // The outline goes in colour and the fill in colour2, the reverse of Circle.
    DrawCall c = Call(DrawCall::Outline, x, y, w, h, outline, fill);
    calls.push_back(c);
}

void FakeCanvas::Circle(int cx, int cy, int radius, Rgb fill, Rgb outline) {
    DrawCall c = Call(DrawCall::Circle, cx, cy, radius, 0, fill, outline);
    calls.push_back(c);
}

void FakeCanvas::Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                        Rgb colour) {
    DrawCall c = Call(DrawCall::Sector, cx, cy, radius, 0, colour);
    c.start = startRadians;
    c.end = endRadians;
    calls.push_back(c);
}

void FakeCanvas::Line(int x1, int y1, int x2, int y2, int width, Rgb colour) {
    DrawCall c = Call(DrawCall::Line, x1, y1, x2, y2, colour);
    c.width = width;
    calls.push_back(c);
}

void FakeCanvas::SetMouseIcon(const std::string& path) {
    DrawCall c = Call(DrawCall::MouseIcon);
    c.path = path;
    calls.push_back(c);
}

std::vector<DrawCall> FakeCanvas::Of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const auto& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void RecordingDisplay::RedrawParts(int bar, int bin, int a, int b, bool cube) {
    log.push_back("RedrawParts(" + std::to_string(bar) + "," + std::to_string(bin) + "," +
                  std::to_string(a) + "," + std::to_string(b) + "," + (cube ? "1" : "0") + ")");
}

void RecordingDisplay::DrawPointPieces(int point, int selected) {
    log.push_back("DrawPointPieces(" + std::to_string(point) + "," + std::to_string(selected) +
                  ")");
}

void RecordingDisplay::DrawBarPieces(int player, int selected) {
    log.push_back("DrawBarPieces(" + std::to_string(player) + "," + std::to_string(selected) + ")");
}

void RecordingDisplay::DrawDie(int die, int position, int value, int side) {
    // The side is kept apart from the log, so the logged text does not show it.
    sides.push_back(side);
    log.push_back("DrawDie(" + std::to_string(die) + "," + std::to_string(position) + "," +
                  std::to_string(value) + ")");
}

}  // namespace lodrin::test

namespace lodrin::test {

void FakePlatform::RunOnWindowThread(std::function<void()> task) {
    const std::lock_guard<std::mutex> hold(tasksLock_);
    tasks_.push_back(std::move(task));
}

int FakePlatform::RunWindowTasks() {
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            // The lock covers taking the task but not running it. A task may call
            // RunOnWindowThread, which locks the same mutex, and a std::mutex must not be locked
            // twice by one thread. Tasks queued that way also run before this returns.
            const std::lock_guard<std::mutex> hold(tasksLock_);
            if (tasks_.empty()) return ran;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        ++ran;
    }
}

}  // namespace lodrin::test
