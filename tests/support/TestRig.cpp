#include "support/TestRig.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace lodrin::test {

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lodrin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

StoreRig::StoreRig() : folder(FreshFolder()) {}

StoreRig::~StoreRig() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TestRig::TestRig()
    : folder(FreshFolder()),
      ctx{{g, platform, settings, main, folder, folder}, display, look, development, preferences} {
    for (Control* c : main.Controls()) {
        if (c->Kind() != ControlKind::Picture) continue;
        canvases.push_back(std::make_unique<FakeCanvas>(c->Name()));
        c->canvas = canvases.back().get();
    }
}

TestRig::~TestRig() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

FakeCanvas& TestRig::CanvasOf(Control& area) { return *static_cast<FakeCanvas*>(area.canvas); }

GameRig::GameRig() : folder(FreshFolder()) {
    game = std::make_unique<Game>(platform, settings, folder, folder);
}

GameRig::~GameRig() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace lodrin::test
