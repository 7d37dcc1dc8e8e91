// The real audio driver over SDL2_mixer: 44.1 kHz stereo, 32 channels, one voice per channel (the
// music is a looping voice like any other, so its volume changes live). Opening it without an audio
// device logs one error and gives none; the caller then plays silently (the headless driver).
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioDriver.h"

struct Mix_Chunk;

class SdlAudioDriver : public AudioDriver {
public:
    /// The driver on the machine's audio device, or none (after one error line) without one.
    static std::unique_ptr<SdlAudioDriver> Open();
    ~SdlAudioDriver() override;
    SdlAudioDriver(const SdlAudioDriver&) = delete;
    SdlAudioDriver& operator=(const SdlAudioDriver&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) override;
    float Volume(VoiceId voice) override;
    double Time(VoiceId voice) override;
    /// Pauses every channel (in a page also SDL's audio context, see index.html) or resumes them.
    void SetPaused(bool paused) override;

private:
    SdlAudioDriver();

    struct Channel {
        VoiceId voice = 0;  ///< the voice last started here
        std::shared_ptr<const AudioClip> clip;
        std::chrono::steady_clock::time_point start;
        bool loop = false;
    };
    struct Decoded {
        std::shared_ptr<const AudioClip> clip;  ///< keeps the key alive
        Mix_Chunk* chunk = nullptr;             ///< nullptr when the file could not be decoded
    };

    /// The decoded samples of a clip, decoded on first use and kept.
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    /// The channel where the voice is still playing, or -1.
    int ChannelOf(VoiceId voice) const;
    /// A channel that is not playing, or else the one whose sound started longest ago (halted).
    int FreeChannel();

    std::vector<Channel> channels_;
    bool paused_ = false;
    std::chrono::steady_clock::time_point pausedAt_;
    std::map<const AudioClip*, Decoded> decoded_;
};
