// An audio driver in front of another that can silence everything at once: while muted, every
// voice plays at volume 0 on the driver behind it, and the game still reads the volumes it set, so
// unmuting brings each voice back to its own volume.
#pragma once

#include <map>

#include "platform/audio/AudioDriver.h"

class MuteableAudioDriver : public AudioDriver {
public:
    /// Forwards to `inner`, which must outlive this driver. Not owned.
    explicit MuteableAudioDriver(AudioDriver& inner) : inner_(inner) {}

    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) override;
    /// The volume the game set, muted or not; 0 once the voice has finished.
    float Volume(VoiceId voice) override;
    double Time(VoiceId voice) override;
    void SetPaused(bool paused) override { inner_.SetPaused(paused); }

private:
    /// Drops the voices that have finished.
    void ForgetFinished();

    AudioDriver& inner_;
    bool muted_ = false;
    /// The volume the game set, per voice still playing.
    std::map<VoiceId, float> volumes_;
};
