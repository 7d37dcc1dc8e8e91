// A per-scene helper: keeps the music silent until the version check lets the player in, and runs
// the collision-sound gate (GameData::canIsPlayEffAudio()), which stays closed for 0.7 s of play
// after each ball contact that found it open.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ToolScriptHolder : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// resetCrashAudioTimer: closes the gate and restarts the cool-down.
    void ResetEffAudioTimer();
    /// settingBgMusicVolume: sets the music player's volume.
    void SettingBgAudioSourceVolume(float value);
    /// Finds the active "BgMusicManager" and silences its audio player.
    void MyInit();
    void OnRegisterEvents();
    void OnRemoveEvents();

private:
    /// Seconds since the last reset, counted only while the gate is closed.
    float effAudioTimer = 0;
    /// The cool-down, seconds.
    float effCdAudioTime = 0.7f;
    Ref<AudioSource> bgMusicAudioSource;
};
