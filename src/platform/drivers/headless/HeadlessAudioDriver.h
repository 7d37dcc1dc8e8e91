// The silent driver of headless runs and tests. It plays nothing but keeps every voice's
// timeline in game time: a voice plays from its start until the clip's length has passed
// (for ever when looping) or it is stopped. What plays now can be listed for checks and dumps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDriver.h"

class HeadlessAudioDriver : public AudioDriver {
public:
    struct VoiceState {
        std::string name;  ///< the clip's name
        float volume = 0;
        bool loop = false;
        double time = 0;  ///< seconds into the clip
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) override;
    float Volume(VoiceId voice) override;
    double Time(VoiceId voice) override;
    /// Nothing to do: the voices' timeline is game time, which stands still while the game is paused.
    void SetPaused(bool) override {}

    /// The voices playing now, in the order they started.
    std::vector<VoiceState> Playing();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double start = 0;  ///< game time when it started
        float volume = 0;
        bool loop = false;
    };

    /// The voice if it is still playing, else nullptr.
    const Voice* Find(VoiceId voice) const;
    double Elapsed(const Voice& voice) const;
    void ForgetFinished();

    std::map<VoiceId, Voice> voices_;
};
