// Plays clips on voices. AudioDriver is the driver interface (SDL_mixer and headless drivers,
// Service<AudioDriver>); Audio the static facade that sources call. The engine installs its
// headless driver while it runs and the app or a test installs theirs over it, so sources keep their
// timeline in tests that never set audio up. Main thread only.
#pragma once

#include <memory>

#include "platform/core/Service.h"

class AudioClip;

/// A playing (or finished) sound: 0 is none, ids are never reused.
using VoiceId = int;

class AudioDriver {
public:
    virtual ~AudioDriver() = default;

    /// Starts the clip at a volume in 0..1 and records a "sound" event naming it. Returns the
    /// new voice, or 0 when it cannot play.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    /// Ends the voice at once; a finished or unknown voice is ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Changes the volume of a playing voice at once.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) = 0;
    /// The volume the voice plays at now; 0 once it has finished.
    virtual float Volume(VoiceId voice) = 0;
    /// Seconds into the clip (counting from the start again on each loop); 0 once finished.
    virtual double Time(VoiceId voice) = 0;
    /// Holds every playing voice where it is (the game is paused) or lets them go on from there.
    /// The game starts no sound while paused.
    virtual void SetPaused(bool paused) = 0;

protected:
    /// A fresh voice id, unique across every driver of the process.
    static VoiceId NewVoiceId();
};

/// With no driver installed (no engine runs either), nothing plays: every voice is 0. No error: a
/// tool that never sets audio up is expected.
template <>
struct MissingService<AudioDriver> {
    static constexpr const char* kError = nullptr;
    static AudioDriver& Fallback();
};

/// Calls the installed driver.
class Audio {
public:
    static VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    static void Stop(VoiceId voice);
    static void SetVolume(VoiceId voice, float volume);
    static bool IsPlaying(VoiceId voice);
    static float Volume(VoiceId voice);
    static double Time(VoiceId voice);
    static void SetPaused(bool paused);
};
