// Plays a clip from a scene object: the music track or a sound effect. It stops when it is
// disabled, its object is deactivated or it is destroyed; with playOnAwake it starts each time it
// is enabled. Fields in assets: "clip" (resource path), "volume" (0..1), "loop", "playOnAwake".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDriver.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    /// Read when a voice starts: a change reaches the next Play.
    bool loop = false;
    bool playOnAwake = false;

    void ReadFields(const FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Starts the clip from its beginning (a playing voice is restarted). Does nothing without a
    /// clip, and logs a line when the source is disabled or its object inactive.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip while playing; 0 otherwise.
    double time() const;

    const std::shared_ptr<const AudioClip>& clip() const;
    /// Changing the clip stops the playing voice; Play starts the new one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// The clip at a resource path ("Sounds/bgm"); none and an error line when it is missing.
    void SetClip(std::string_view path);

    float volume() const { return volume_; }
    /// Clamped to 0..1; a playing voice changes at once.
    void SetVolume(float volume);

private:
    void LoadPendingClip() const;

    mutable std::shared_ptr<const AudioClip> clip_;
    /// The asset's clip path, loaded when the source wakes (so that checking an asset loads nothing).
    mutable std::string pendingClip_;
    float volume_ = 1.0f;
    VoiceId voice_ = 0;
};

/// Registers "AudioSource" with the component registry. Idempotent.
void RegisterAudioComponents();
