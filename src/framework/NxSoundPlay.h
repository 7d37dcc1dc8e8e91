// One sound effect voice: sits on the pooled voice template next to its audio player and plays a
// clip once.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class NxSoundPlay : public Component {
public:
    /// The audio player on the same object, fetched when the component is created.
    Ref<AudioSource> mAudioPlayer;

    void Awake() override;

    /// Plays clip at volume (0..1), looping or not. Without a clip the voice goes back to the pool at once.
    void PlayFx(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    /// Stops the sound and returns the voice to the pool.
    void Stop();

    const std::string& ClipName() const { return clipName; }

private:
    /// Stops the player and returns the voice to the pool, at most once per PlayFx.
    void OnFxPlayFinish();

    std::string clipName;
    /// True once the voice has been stopped and returned; false while it plays.
    bool haveFinish = false;
};
