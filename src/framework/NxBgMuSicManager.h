// The music object's component: holds the music tracks and switches the one audio player between
// them. The player starts its first track by itself when the scene loads (its template sets it to
// play on wake, looping).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class NxBgMuSicManager : public Component {
public:
    /// The music tracks; in assets, "allBgMusicClip" lists their resource paths.
    std::vector<std::shared_ptr<const AudioClip>> allBgMusicClip;

    void ReadFields(const FieldReader& f) override;
    void Awake() override;
    void Start() override;

    /// Puts track audioIndex on the music player and starts it, unless the index is outside the
    /// list or already current.
    void SwitchBgMusic(int audioIndex);

    /// The last of these components that started in this session; none before.
    static NxBgMuSicManager* GetBgMusicPlayManagerInstance();
    /// The music player; none before the first such component started.
    static AudioSource* GetBgMusicAudioSurce();

private:
    /// The session's music component and player.
    struct Current {
        Ref<AudioSource> bgAudioSurce;
        Ref<NxBgMuSicManager> audioPlayManagerInstance;
    };

    int curAudioIndex = 0;
    /// The asset's track paths, loaded when the component wakes.
    std::vector<std::string> clipPaths;
};
