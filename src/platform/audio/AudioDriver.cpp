/*
 * Passes each static Audio call to the driver that Service<AudioDriver> gives at that moment, so a
 * newly installed driver is used from the next call on. While none is installed, a silent fallback
 * answers as if nothing were playing.
 */
#include "platform/audio/AudioDriver.h"

namespace {

/// Stands in while no driver is installed: plays nothing.
class MissingAudioDriver : public AudioDriver {
public:
    // Returning 0 means no voice, so an AudioSource that plays through this driver simply stays
    // silent.
    VoiceId Play(const std::shared_ptr<const AudioClip>&, float, bool) override { return 0; }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId) override { return false; }
    float Volume(VoiceId) override { return 0.0f; }
    double Time(VoiceId) override { return 0.0; }
    void SetPaused(bool) override {}
};

}  // namespace

AudioDriver& MissingService<AudioDriver>::Fallback() {
    static MissingAudioDriver missing;
    return missing;
}

// Increments before returning, so the first id is 1 and 0 stays free for "no voice". Drivers that
// share this counter cannot mistake an id kept from another driver for one of their own.
VoiceId AudioDriver::NewVoiceId() {
    static VoiceId last = 0;
    return ++last;
}

VoiceId Audio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    return Service<AudioDriver>::Get().Play(clip, volume, loop);
}

void Audio::Stop(VoiceId voice) { Service<AudioDriver>::Get().Stop(voice); }

void Audio::SetVolume(VoiceId voice, float volume) { Service<AudioDriver>::Get().SetVolume(voice, volume); }

bool Audio::IsPlaying(VoiceId voice) { return Service<AudioDriver>::Get().IsPlaying(voice); }

float Audio::Volume(VoiceId voice) { return Service<AudioDriver>::Get().Volume(voice); }

double Audio::Time(VoiceId voice) { return Service<AudioDriver>::Get().Time(voice); }

void Audio::SetPaused(bool paused) { Service<AudioDriver>::Get().SetPaused(paused); }
