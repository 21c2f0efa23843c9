// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sounds through OpenAL Soft, a library made for game sound: one
// source plays one decoded file at a time, a new sound cutting the previous
// one short, mixed on the library's own thread so that nothing the game does
// on its one thread can starve it. Each file is read and decoded once.
//
// The library is loaded at run time, in the background, when Prepare is
// called (the main window's first showing): start-up does not pay for it,
// and a machine without it, or without any audio device, plays on in
// silence after one line on standard error. A device that goes away while
// the game runs (its sound server stopped or restarted) is opened again in
// the background, at a sound, every two seconds until it is back. While
// no sound plays for a while the device rests (the platform asks), so the
// game waiting for its player costs nothing.

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace lodrin::qt {

class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts opening the audio device on a thread of its own; does nothing
    // once started.
    void Prepare();
    // Plays a sound file without waiting for it, stopping the one playing.
    // A file that cannot be read or decoded is silent. The first sound waits
    // for a preparation still under way, a moment at most; a sound that comes
    // later than that is dropped.
    void Play(const std::string& path);
    // Stops the sound playing, if any.
    void Stop();
    // Rests the device while no sound plays: the library stops mixing and
    // the sound server's stream stops with it, so a game waiting for its
    // player costs no processor time; the next sound wakes it. False while a
    // sound still plays (ask again later), true otherwise.
    bool Rest();
    bool Resting() const { return resting_; }
    // Off, the device is closed and nothing plays (a device still opening
    // is waited for a moment and closed too); on, it is prepared again. On
    // to begin with.
    void SetOn(bool on);

    enum class State { Idle, Opening, Ready, Off };
    State Current() const;

    // The device's details while it is ready ("OpenAL Soft on ..."), for the
    // sound check's report.
    std::string Describe() const;

    struct Device;

private:
    // Takes over the opened device once it is there; false while no device
    // can play (still opening, or none). `wait` lets the first sound wait a
    // moment for a preparation under way.
    bool Collect(bool wait);
    // The library's buffer for a file, made on its first play; 0 for a file
    // that cannot be played.
    unsigned BufferFor(const std::string& path);
    // Closes the device with its buffers.
    void DropDevice();
    // Whether the device still reaches its output.
    bool Connected() const;
    // Drops a device that no longer reaches its output, and starts opening
    // one again when it is time to look.
    void LookAgainIfLost();

    std::future<std::unique_ptr<Device>> opening_;
    std::unique_ptr<Device> device_;
    bool off_ = false;
    // Whether a sound has waited for the preparation already: only the
    // first one does.
    bool waited_ = false;
    // The environment the library was started with, undone once it runs.
    std::string configFile_;
    bool setConf_ = false;
    bool setLogLevel_ = false;
    std::map<std::string, unsigned> buffers_;
    // A device was lost: one is looked for again at a sound from
    // `nextLook_` on, each look two seconds after the one before.
    bool lost_ = false;
    bool on_ = true;
    bool resting_ = false;
    std::chrono::steady_clock::time_point nextLook_;
};

}  // namespace lodrin::qt
