// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game's sounds through the Qt platform and finds each one in a
// recording of the sound server's output: the six files one after another,
// then fifty short ones in a row, each started when the previous one has
// had its length. The recording arrives on standard input as raw signed
// 16-bit mono samples at the rate of the files (the script around this
// program records the monitor of a null sink). Each sound must be heard
// whole, in its place and in order; the delay from each start to its onset
// is printed.
//
// With --restart, the sound server is stopped and started again (by the
// command given) while the sounds play: the game must find its device again
// within a few seconds, without a recording to judge by, and a sound then
// plays into the new server.
//
// usage: lodrin_sound_check PROGRAM_FOLDER < recording
//        lodrin_sound_check --restart COMMAND PROGRAM_FOLDER
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "qt/QtPlatform.h"
#include "qt/WavFile.h"
#include "support/Fakes.h"
#include "ui/Assets.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point t, Clock::time_point origin) {
    return std::chrono::duration<double, std::milli>(t - origin).count();
}

struct Sound {
    std::string name;
    std::string path;
    int rate = 0;
    std::vector<double> samples;  // mono, in [-1, 1]
    double Milliseconds() const { return 1000.0 * static_cast<double>(samples.size()) / rate; }
};

std::optional<Sound> LoadSound(const std::string& folder, const char* name) {
    Sound s;
    s.name = name;
    s.path = folder + "/" + name;
    std::ifstream in(s.path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto pcm = lodrin::qt::ReadWav(bytes);
    if (!pcm || pcm->bits != 16) return std::nullopt;
    s.rate = pcm->rate;
    const std::size_t frame = static_cast<std::size_t>(pcm->FrameBytes());
    for (std::size_t i = 0; i + frame <= pcm->data.size(); i += frame) {
        double sum = 0;
        for (std::size_t c = 0; c < frame; c += 2)
            sum += static_cast<std::int16_t>(pcm->data[i + c] | (pcm->data[i + c + 1] << 8));
        s.samples.push_back(sum / static_cast<double>(frame / 2) / 32768.0);
    }
    return s;
}

// The samples read from standard input on a thread of their own. Each read
// is stamped with the time it arrived; the recording's first sample was
// taken no later than the earliest arrival less the length read until then,
// so the least such figure places the recording on the clock. The sink's
// clock and this one drift apart by a few parts in ten thousand, which over
// a long run is more than a sound's delay: a sound is placed by the reads of
// the seconds around it.
class Recorder {
public:
    Recorder(int rate, Clock::time_point origin) : rate_(rate), origin_(origin) {
        thread_ = std::thread([this] { Run(); });
    }
    // The thread stays blocked on its read until the recording ends; the
    // program leaves through _Exit, so it never outlives this object.
    std::size_t Size() {
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_.size();
    }
    // Stops taking samples and returns them.
    std::vector<double> Finish() {
        stop_ = true;
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_;
    }
    // The recording's start as the reads within `span` ms of `ms` place it
    // (after Finish).
    double StartMsNear(double ms, double span = 5000) {
        std::lock_guard<std::mutex> lock(mutex_);
        double start = 1e300;
        for (const auto& [at, count] : reads_)
            if (at >= ms - span && at <= ms + span)
                start = std::min(start, at - 1000.0 * static_cast<double>(count) / rate_);
        return start < 1e299 ? start : start_;
    }

private:
    void Run() {
        std::int16_t buffer[256];
        std::size_t carried = 0;  // a byte left over from the last read
        unsigned char* bytes = reinterpret_cast<unsigned char*>(buffer);
        while (!stop_) {
            const ssize_t n = ::read(0, bytes + carried, sizeof buffer - carried);
            if (n <= 0) break;
            const double at = Ms(Clock::now(), origin_);
            const std::size_t total = carried + static_cast<std::size_t>(n);
            const std::size_t count = total / 2;
            std::lock_guard<std::mutex> lock(mutex_);
            for (std::size_t i = 0; i < count; ++i)
                samples_.push_back(
                    static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) / 32768.0);
            carried = total % 2;
            if (carried) bytes[0] = bytes[total - 1];
            start_ = std::min(start_, at - 1000.0 * static_cast<double>(samples_.size()) / rate_);
            reads_.emplace_back(at, samples_.size());
        }
    }

    int rate_;
    Clock::time_point origin_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<double> samples_;
    std::vector<std::pair<double, std::size_t>> reads_;  // arrival, samples by then
    std::atomic<bool> stop_{false};
    double start_ = 1e300;
};

// The band below about 5 kHz (a four-sample average at 22 kHz): both the
// files and the recording are compared there, since the resamplers on the
// way to the server's rate and back (44.1 or 48 kHz) each treat the top of
// the band, the clicks' noise, in their own way.
std::vector<double> LowBand(const std::vector<double>& x) {
    std::vector<double> y(x.size());
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] - (i >= 4 ? x[i - 4] : 0.0);
        y[i] = sum / 4;
    }
    return y;
}

struct Event {
    const Sound* sound;
    double startMs;  // when PlaySound was called
};

struct Found {
    double delayMs = 0;
    double correlation = 0;
    double worstWindow = 0;  // the least correlation of a window with sound in it
    double worstAtMs = 0;    // where that window starts in the file
    std::size_t at = 0;
};

double Correlation(const std::vector<double>& r, std::size_t at, const std::vector<double>& s,
                   std::size_t from, std::size_t to) {
    double rs = 0, rr = 0, ss = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double x = r[at + i], y = s[i];
        rs += x * y, rr += x * x, ss += y * y;
    }
    return rr > 0 && ss > 0 ? rs / std::sqrt(rr * ss) : 0.0;
}

// The place near the expected one where the recording matches the sound
// best, searched from `earliest` to `latest` milliseconds after the start.
Found Find(const std::vector<double>& rec, double recStartMs, const Event& e, double earliest,
           double latest) {
    const Sound& s = *e.sound;
    const double perMs = s.rate / 1000.0;
    const double expected = (e.startMs - recStartMs) * perMs;
    const auto first = static_cast<long>(std::floor(expected + earliest * perMs));
    const auto last = static_cast<long>(std::ceil(expected + latest * perMs));
    // The part of the file that carries sound, by 10 ms windows: the faint
    // tail of a click may be cut by the next sound, whose start may come a
    // little earlier than the click's own delay.
    const std::size_t window = static_cast<std::size_t>(s.rate / 100);
    std::vector<double> energy;
    for (std::size_t i = 0; i + window <= s.samples.size(); i += window)
        energy.push_back(std::inner_product(s.samples.begin() + static_cast<long>(i),
                                            s.samples.begin() + static_cast<long>(i + window),
                                            s.samples.begin() + static_cast<long>(i), 0.0));
    const double loudest = *std::max_element(energy.begin(), energy.end());
    auto sounding = [&](std::size_t w) { return energy[w] >= loudest * 0.01; };
    std::size_t lastWindow = 0;
    for (std::size_t w = 0; w < energy.size(); ++w)
        if (sounding(w)) lastWindow = w;
    const std::size_t span = std::min(s.samples.size(), (lastWindow + 1) * window);

    Found best;
    best.correlation = -2;
    for (long at = std::max(0L, first); at <= last; ++at) {
        const auto a = static_cast<std::size_t>(at);
        if (a + span > rec.size()) break;
        const double c = Correlation(rec, a, s.samples, 0, span);
        if (c > best.correlation) {
            best.correlation = c;
            best.at = a;
            best.delayMs = (static_cast<double>(at) - expected) / perMs;
        }
    }
    if (best.correlation < -1) return best;
    // Heard whole: every 10 ms of the file that carries sound is there,
    // each found within a millisecond of its place (a server that matches
    // its clock to the stream's plays a long sound a little faster or
    // slower).
    best.worstWindow = 1;
    const long slack = static_cast<long>(perMs);
    for (std::size_t w = 0; w <= lastWindow; ++w) {
        if (!sounding(w)) continue;
        double c = -1;
        for (long d = -slack; d <= slack; ++d) {
            const long at = static_cast<long>(best.at) + d;
            if (at < 0 || static_cast<std::size_t>(at) + span > rec.size()) continue;
            c = std::max(c, Correlation(rec, static_cast<std::size_t>(at), s.samples, w * window,
                                        (w + 1) * window));
        }
        if (c < best.worstWindow) {
            best.worstWindow = c;
            best.worstAtMs = static_cast<double>(w) * 10.0;
        }
    }
    return best;
}

}  // namespace

// Plays sounds until the device is ready, `limitMs` at most; true when it is.
bool WaitForDevice(lodrin::qt::QtPlatform& platform, const std::string& file, int limitMs) {
    for (int waited = 0; waited < limitMs; waited += 100) {
        platform.PlaySound(file);
        if (platform.Sound().Current() == lodrin::qt::SoundOutput::State::Ready) return true;
        platform.Pause(100);
    }
    return false;
}

// Whether the server has a stream of ours playing into it.
bool ServerHasAStream() {
    return std::system("pactl list short sink-inputs 2>/dev/null | grep -q .") == 0;
}

// Whether that stream is stopped (corked): nothing is mixed or sent.
bool ServerStreamStopped() {
    return std::system("pactl list sink-inputs 2>/dev/null | grep -q 'Corked: yes'") == 0;
}

// Waits out the quiet time after which the device rests; true when it rests
// and the server's stream has stopped.
bool RestsWhenQuiet(lodrin::qt::QtPlatform& platform) {
    platform.Pause(lodrin::qt::QtPlatform::SoundRestMs + 500);
    return platform.Sound().Resting() && ServerStreamStopped();
}

// The server started again under the platform's open device: the device is
// found gone and opened again. Ends the program unless it comes back.
void RestartCheck(lodrin::qt::QtPlatform& platform, const std::string& restart,
                  const std::string& click) {
    if (std::system(restart.c_str()) != 0) {
        std::fprintf(stderr, "the sound server did not start again\n");
        std::_Exit(1);
    }
    const Clock::time_point restarted = Clock::now();
    // The first sound finds the device gone; the game looks for it again.
    platform.PlaySound(click);
    bool back = false;
    for (int i = 0; i < 100 && !back; ++i) {
        platform.Pause(100);
        platform.PlaySound(click);
        back = platform.Sound().Current() == lodrin::qt::SoundOutput::State::Ready &&
               ServerHasAStream();
    }
    std::printf("after the server's restart the device is %s after %.0f ms\n",
                back ? "back" : "NOT back", Ms(Clock::now(), restarted));
    std::fflush(stdout);
    if (!back) std::_Exit(1);
}

int RestartChecks(const std::string& restart, const std::string& folder) {
    lodrin::test::FakeSettings settings;
    lodrin::qt::QtPlatform platform(settings);
    const std::string click = folder + "/" + lodrin::asset::MoveSound;
    platform.PrepareSound();
    if (!WaitForDevice(platform, click, 5000) || !ServerHasAStream()) {
        std::fprintf(stderr, "the sound device did not open\n");
        std::_Exit(1);
    }
    RestartCheck(platform, restart, click);
    // Once more while the device rests: it is found gone at the next sound
    // all the same.
    if (!RestsWhenQuiet(platform)) {
        std::fprintf(stderr, "the sound device did not rest\n");
        std::_Exit(1);
    }
    std::printf("resting: ");
    RestartCheck(platform, restart, click);
    std::_Exit(0);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--restart") {
        QApplication app(argc, argv);
        return RestartChecks(argv[2], argv[3]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER < recording\n", argv[0]);
        std::fprintf(stderr, "       %s --restart COMMAND PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    QApplication app(argc, argv);
    const Clock::time_point origin = Clock::now();

    using namespace lodrin::asset;
    std::vector<Sound> sounds;
    for (const char* name :
         {RollSound, MoveSound, OffSound, BarSound, HumanWinsSound, ComputerWinsSound}) {
        auto s = LoadSound(folder, name);
        if (!s) {
            std::fprintf(stderr, "cannot read %s/%s\n", folder.c_str(), name);
            return 1;
        }
        sounds.push_back(std::move(*s));
    }
    const int rate = sounds[0].rate;
    for (const Sound& s : sounds)
        if (s.rate != rate) {
            std::fprintf(stderr, "%s is not at %d Hz\n", s.name.c_str(), rate);
            return 1;
        }

    Recorder recorder(rate, origin);
    lodrin::test::FakeSettings settings;
    lodrin::qt::QtPlatform platform(settings);
    const auto prepared = Clock::now();
    platform.PrepareSound();
    // The device opening, which the game's first sound waits for a moment
    // at most; a silent file asks whether it is there yet.
    platform.PlaySound(folder + "/none.wav");
    for (int i = 0;
         i < 500 && platform.Sound().Current() == lodrin::qt::SoundOutput::State::Opening; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        platform.PlaySound(folder + "/none.wav");
    }
    std::printf("device: %s, ready after %.1f ms\n", platform.Sound().Describe().c_str(),
                Ms(Clock::now(), prepared));
    if (platform.Sound().Current() != lodrin::qt::SoundOutput::State::Ready) {
        std::fprintf(stderr, "the sound device did not open\n");
        std::_Exit(1);
    }
    // A quarter of a second of recording before the first sound. (A
    // PipeWire server records a sink only while something plays into it:
    // the sound device's stream, open by now.)
    for (int i = 0; i < 500 && recorder.Size() < static_cast<std::size_t>(rate / 4); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (recorder.Size() == 0) {
        std::fprintf(stderr, "no recording arrives\n");
        std::_Exit(1);
    }

    platform.Pause(300);

    std::vector<Event> events;
    auto play = [&](const Sound& s, double gapMs) {
        events.push_back({&s, Ms(Clock::now(), origin)});
        platform.PlaySound(s.path);
        platform.Pause(static_cast<int>(std::ceil(s.Milliseconds() + gapMs)));
    };
    for (const Sound& s : sounds) play(s, 200);
    // Fifty short sounds in a row: the click and the stack sound in an
    // order that the recording must show.
    const Sound& click = sounds[1];
    const Sound& stack = sounds[2];
    for (int i = 0; i < 50; ++i) play((i * 7) % 3 == 0 ? stack : click, 0);
    // A quiet spell rests the device; the sounds after it come as soon.
    if (!RestsWhenQuiet(platform)) {
        std::fprintf(stderr, "the sound device did not rest while nothing played\n");
        std::_Exit(1);
    }
    const std::size_t afterRest = events.size();
    for (const Sound& s : sounds) play(s, 200);
    // By hand, LODRIN_SOUND_MINUTES=N goes on for N minutes of turns as a
    // game has them: a roll, then steps a moment apart, now and then a hit
    // or a piece borne off, and a result every forty turns.
    const char* minutes = std::getenv("LODRIN_SOUND_MINUTES");
    const double untilMs = Ms(Clock::now(), origin) + 60000.0 * (minutes ? std::atof(minutes) : 0);
    for (unsigned turn = 1; Ms(Clock::now(), origin) < untilMs; ++turn) {
        play(sounds[0], 150);
        for (unsigned step = 0; step < 2 + turn % 3; ++step)
            play(sounds[turn % 7 == step ? 3 : turn % 5 == step ? 2 : 1], 120.0 + 40 * step);
        if (turn % 40 == 0) play(sounds[4 + turn / 40 % 2], 300);
    }
    platform.Pause(500);
    const std::vector<double> rec = LowBand(recorder.Finish());
    for (Sound& s : sounds) s.samples = LowBand(s.samples);

    int failures = 0;
    std::vector<double> delays;
    std::size_t previous = 0;
    for (std::size_t k = 0; k < events.size(); ++k) {
        const Event& e = events[k];
        // No earlier than a little before its start, and before the next
        // sound could have begun.
        const double latest =
            k + 1 < events.size() ? std::min(200.0, events[k + 1].startMs - e.startMs) : 200.0;
        const Found f = Find(rec, recorder.StartMsNear(e.startMs), e, -10, latest);
        const bool inOrder = k == 0 || f.at > previous;
        previous = f.at;
        // Heard whole, a sound matches at 0.9 or more (the dice under
        // PipeWire, whose clock matching stretches it a little; 0.99 under
        // PulseAudio) and its worst 10 ms at 0.92 or more; a cut or a gap
        // leaves a window of silence, which matches at about 0.
        const bool whole = f.correlation >= 0.85 && f.worstWindow >= 0.75 && inOrder;
        if (!whole) ++failures;
        delays.push_back(f.delayMs);
        if (k < sounds.size() || !whole)
            std::printf("%2zu %-11s delay %5.1f ms  match %.3f  worst 10 ms %.3f at %.0f ms%s\n",
                        k + 1, e.sound->name.c_str(), f.delayMs, f.correlation, f.worstWindow,
                        f.worstAtMs, whole ? "" : "  NOT HEARD WHOLE");
    }
    std::printf("after the device rested:");
    for (std::size_t k = afterRest; k < afterRest + sounds.size(); ++k)
        std::printf(" %.1f", delays[k]);
    std::printf(" ms\n");
    std::vector<double> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "%zu sounds, delay from start to onset: least %.1f ms, median %.1f ms, "
        "most %.1f ms\n",
        delays.size(), sorted.front(), sorted[sorted.size() / 2], sorted.back());
    if (failures) std::printf("%d of %zu sounds not heard whole\n", failures, events.size());
    std::fflush(stdout);
    // The recorder's thread may still be reading: leave without running
    // any destructor.
    std::_Exit(failures ? 1 : 0);
}
