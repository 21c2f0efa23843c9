// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "qt/WavFile.h"

namespace lodrin::qt {

namespace {

// The library's mixing period and the periods it keeps queued: 10 ms each,
// five of them, so a sound is heard 15 to 35 ms after its start and the
// server has 50 ms in hand when the machine is busy (with four, a loaded
// machine now and then left a gap in a sound). The library's own default
// (three periods of 23 ms) puts most sounds 40 to 65 ms late. The
// files' 22 kHz become the device's rate through a band-limited resampler
// rather than straight lines between samples, which would dull the clicks
// and add harsh images above them.
constexpr const char* kLatencyConfig =
    "[general]\n"
    "period_size = 441\n"
    "periods = 5\n"
    "resampler = bsinc12\n";

// How long the first sound waits for a device still being opened.
constexpr auto kFirstSoundWait = std::chrono::milliseconds(250);
// How often a device that went away (the sound server stopped or
// restarted) is looked for again, at the next sound after that time.
constexpr auto kRetryLostDevice = std::chrono::seconds(2);

// The one line the program prints about its sound, once.
void SayOnce(const char* line) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) std::fprintf(stderr, "lodrin: %s\n", line);
}

// ALSA's own complaints when there is no card; the line above says it all.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

template <typename F>
bool Load(void* library, F& f, const char* name) {
    f = reinterpret_cast<F>(::dlsym(library, name));
    return f != nullptr;
}

}  // namespace

struct SoundOutput::Device {
    void* library = nullptr;
    LPALCOPENDEVICE alcOpenDevice = nullptr;
    LPALCCLOSEDEVICE alcCloseDevice = nullptr;
    LPALCCREATECONTEXT alcCreateContext = nullptr;
    LPALCDESTROYCONTEXT alcDestroyContext = nullptr;
    LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = nullptr;
    LPALCGETSTRING alcGetString = nullptr;
    LPALCGETINTEGERV alcGetIntegerv = nullptr;
    LPALGETERROR alGetError = nullptr;
    LPALGENSOURCES alGenSources = nullptr;
    LPALDELETESOURCES alDeleteSources = nullptr;
    LPALSOURCEI alSourcei = nullptr;
    LPALSOURCEPLAY alSourcePlay = nullptr;
    LPALSOURCESTOP alSourceStop = nullptr;
    LPALGENBUFFERS alGenBuffers = nullptr;
    LPALDELETEBUFFERS alDeleteBuffers = nullptr;
    LPALBUFFERDATA alBufferData = nullptr;
    LPALGETSOURCEI alGetSourcei = nullptr;
    // Resting the device (ALC_SOFT_pause_device); null where the library
    // lacks them, and the device then never rests.
    LPALCDEVICEPAUSESOFT alcDevicePauseSOFT = nullptr;
    LPALCDEVICERESUMESOFT alcDeviceResumeSOFT = nullptr;

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    bool haveSource = false;

    bool LoadFunctions() {
        return Load(library, alcOpenDevice, "alcOpenDevice") &&
               Load(library, alcCloseDevice, "alcCloseDevice") &&
               Load(library, alcCreateContext, "alcCreateContext") &&
               Load(library, alcDestroyContext, "alcDestroyContext") &&
               Load(library, alcMakeContextCurrent, "alcMakeContextCurrent") &&
               Load(library, alcGetString, "alcGetString") &&
               Load(library, alcGetIntegerv, "alcGetIntegerv") &&
               Load(library, alGetError, "alGetError") &&
               Load(library, alGenSources, "alGenSources") &&
               Load(library, alDeleteSources, "alDeleteSources") &&
               Load(library, alSourcei, "alSourcei") &&
               Load(library, alSourcePlay, "alSourcePlay") &&
               Load(library, alSourceStop, "alSourceStop") &&
               Load(library, alGenBuffers, "alGenBuffers") &&
               Load(library, alDeleteBuffers, "alDeleteBuffers") &&
               Load(library, alBufferData, "alBufferData") &&
               Load(library, alGetSourcei, "alGetSourcei");
    }
    bool CanRest() const { return alcDevicePauseSOFT && alcDeviceResumeSOFT; }

    ~Device() {
        // The library itself stays loaded: its threads and exit handlers
        // outlive any one device.
        if (haveSource) alDeleteSources(1, &source);
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Loads the library and opens the default device with one source; runs on
// the preparing thread. nullptr, after the one line, when nothing can play.
std::unique_ptr<SoundOutput::Device> OpenDevice(const std::string& configFile) {
    auto d = std::make_unique<SoundOutput::Device>();
    d->library = ::dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!d->library) {
        SayOnce("no sound library (libopenal.so.1); playing on without sound");
        return nullptr;
    }
    if (!d->LoadFunctions()) {
        SayOnce("the sound library lacks functions it should have; playing on without sound");
        return nullptr;
    }
    if (!Load(d->library, d->alcDevicePauseSOFT, "alcDevicePauseSOFT") ||
        !Load(d->library, d->alcDeviceResumeSOFT, "alcDeviceResumeSOFT"))
        d->alcDevicePauseSOFT = nullptr;
    SetAlsaErrorHandler setHandler = nullptr;
    if (Load(d->library, setHandler, "snd_lib_error_set_handler")) setHandler(QuietAlsa);

    d->device = d->alcOpenDevice(nullptr);
    // The library has read its configuration by now.
    if (!configFile.empty()) std::filesystem::remove(configFile);
    if (!d->device) {
        SayOnce("no sound device; playing on without sound");
        return nullptr;
    }
    // The game plays one sound at a time, without effects: it asks for one
    // source of each kind and no effect sends. A voice's send state is part
    // of every voice the library keeps (some 0.8 MB of its 8 MB here).
    const ALCint oneVoice[] = {
        ALC_MONO_SOURCES, 1, ALC_STEREO_SOURCES, 1, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    d->context = d->alcCreateContext(d->device, oneVoice);
    if (!d->context || !d->alcMakeContextCurrent(d->context)) {
        SayOnce("the sound device does not start; playing on without sound");
        return nullptr;
    }
    d->alGetError();
    d->alGenSources(1, &d->source);
    d->haveSource = d->alGetError() == AL_NO_ERROR;
    if (!d->haveSource) {
        SayOnce("the sound device has no voice to play with; playing on without sound");
        return nullptr;
    }
    return d;
}

}  // namespace

SoundOutput::SoundOutput() = default;

SoundOutput::~SoundOutput() {
    // A device still opening is waited for and closed with its future.
    if (opening_.valid()) opening_.wait();
    Collect(false);
    DropDevice();
}

void SoundOutput::DropDevice() {
    if (!device_) return;
    Stop();
    for (const auto& [path, buffer] : buffers_)
        if (buffer) device_->alDeleteBuffers(1, &buffer);
    buffers_.clear();
    device_.reset();
    resting_ = false;
}

bool SoundOutput::Rest() {
    if (!device_ || resting_ || !device_->CanRest()) return true;
    Device& d = *device_;
    ALint state = AL_STOPPED;
    d.alGetSourcei(d.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return false;
    d.alcDevicePauseSOFT(d.device);
    resting_ = true;
    return true;
}

bool SoundOutput::Connected() const {
    ALCint connected = ALC_TRUE;
    device_->alcGetIntegerv(device_->device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void SoundOutput::LookAgainIfLost() {
    using Steady = std::chrono::steady_clock;
    if (device_ && !Connected()) {
        // The server went away: the device, its buffers and its voice are
        // gone with it. Looked for again at once, in the background; the
        // sound that found it gone is not heard.
        DropDevice();
        lost_ = true;
        nextLook_ = Steady::now();
    }
    if (!lost_ || device_ || opening_.valid() || Steady::now() < nextLook_) return;
    off_ = false;
    nextLook_ = Steady::now() + kRetryLostDevice;
    // The library has read its settings already: they stay as they were.
    opening_ = std::async(std::launch::async, OpenDevice, std::string());
}

void SoundOutput::Prepare() {
    if (opening_.valid() || device_ || off_ || !on_) return;
    // The library reads its settings from the environment when it is
    // loaded: a quiet log, and the short periods of kLatencyConfig unless
    // the user points it at a configuration of their own. Only this thread
    // changes the environment, before the preparing thread starts and after
    // it has ended.
    if (!std::getenv("ALSOFT_LOGLEVEL")) setLogLevel_ = ::setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;
    if (!std::getenv("ALSOFT_CONF")) {
        std::string name =
            (std::filesystem::temp_directory_path() / "lodrin-openal-XXXXXX.conf").string();
        const int fd = ::mkstemps(name.data(), 5);
        if (fd >= 0) {
            const std::string_view text = kLatencyConfig;
            const bool written =
                ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            ::close(fd);
            if (written && ::setenv("ALSOFT_CONF", name.c_str(), 0) == 0) {
                setConf_ = true;
                configFile_ = name;
            } else {
                std::filesystem::remove(name);
            }
        }
    }
    opening_ = std::async(std::launch::async, OpenDevice, configFile_);
}

bool SoundOutput::Collect(bool wait) {
    if (device_) return true;
    if (off_ || !opening_.valid()) return false;
    const bool waitNow = wait && !waited_;
    waited_ = waited_ || waitNow;
    if (opening_.wait_for(waitNow ? kFirstSoundWait : std::chrono::milliseconds(0)) !=
        std::future_status::ready)
        return false;
    device_ = opening_.get();
    off_ = !device_;
    if (setConf_) ::unsetenv("ALSOFT_CONF");
    if (setLogLevel_) ::unsetenv("ALSOFT_LOGLEVEL");
    setConf_ = setLogLevel_ = false;
    if (!configFile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(configFile_, ignored);
        configFile_.clear();
    }
    return device_ != nullptr;
}

SoundOutput::State SoundOutput::Current() const {
    if (device_) return State::Ready;
    if (off_) return State::Off;
    return opening_.valid() ? State::Opening : State::Idle;
}

std::string SoundOutput::Describe() const {
    if (!device_) return {};
    ALCint rate = 0;
    device_->alcGetIntegerv(device_->device, ALC_FREQUENCY, 1, &rate);
    const ALCchar* name = device_->alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    return std::string(name ? name : "?") + " at " + std::to_string(rate) + " Hz";
}

unsigned SoundOutput::BufferFor(const std::string& path) {
    if (const auto it = buffers_.find(path); it != buffers_.end()) return it->second;
    unsigned& buffer = buffers_[path];
    std::ifstream in(path, std::ios::binary);
    if (!in) return buffer;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto sound = ReadWav(bytes);
    if (!sound || sound->data.empty()) return buffer;
    const ALenum format = sound->channels == 1
                              ? (sound->bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                              : (sound->bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    Device& d = *device_;
    d.alGetError();
    ALuint made = 0;
    d.alGenBuffers(1, &made);
    if (d.alGetError() != AL_NO_ERROR) return buffer;
    d.alBufferData(made, format, sound->data.data(), static_cast<ALsizei>(sound->data.size()),
                   sound->rate);
    if (d.alGetError() != AL_NO_ERROR) {
        d.alDeleteBuffers(1, &made);
        return buffer;
    }
    buffer = made;
    return buffer;
}

void SoundOutput::Stop() {
    if (device_) device_->alSourceStop(device_->source);
}

void SoundOutput::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    if (on) {
        Prepare();
        return;
    }
    // A device still opening is waited for a moment (as the first sound
    // waits) and closed too.
    if (opening_.valid() && opening_.wait_for(kFirstSoundWait) == std::future_status::ready)
        Collect(false);
    DropDevice();
}

void SoundOutput::Play(const std::string& path) {
    if (!on_) return;
    if (!device_ && !opening_.valid() && !off_) Prepare();
    LookAgainIfLost();
    if (!Collect(!lost_)) return;
    Device& d = *device_;
    d.alSourceStop(d.source);
    const unsigned buffer = BufferFor(path);
    if (!buffer) return;
    if (resting_) {
        d.alcDeviceResumeSOFT(d.device);
        resting_ = false;
    }
    d.alSourcei(d.source, AL_BUFFER, static_cast<ALint>(buffer));
    d.alSourcePlay(d.source);
}

}  // namespace lodrin::qt
