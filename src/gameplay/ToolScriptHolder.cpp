/*
 * Reopens the collision-sound gate after its cool-down and passes volume changes to the music
 * player. Start subscribes to two hub events and then silences the music; from there Update does
 * the timing, while the reset event closes the gate and the volume event sets the player's level.
 * OnDestroy drops both subscriptions.
 */
#include "gameplay/ToolScriptHolder.h"

#include "framework/NxDelegateMgr.h"
#include "gameplay/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ToolScriptHolder::Start() {
    OnRegisterEvents();
    MyInit();
}

void ToolScriptHolder::Update() {
    if (GameData::gameIsOver()) {
        if (effAudioTimer != 0) effAudioTimer = 0;
        return;
    }
    if (GameData::canIsPlayEffAudio()) return;
    // The timer keeps its value when the gate opens; only a reset or a game over zeroes it.
    effAudioTimer += Time::deltaTime();
    // Once the timer has reached 0.7, a gate closed without a reset, as MyTool::PlaySoundEffect
    // does, reopens on the next Update in play, because the kept value already passes this test.
    if (effAudioTimer >= effCdAudioTime) GameData::canIsPlayEffAudio() = true;
}

void ToolScriptHolder::OnDestroy() { OnRemoveEvents(); }

void ToolScriptHolder::ResetEffAudioTimer() {
    effAudioTimer = 0;
    GameData::canIsPlayEffAudio() = false;
}

void ToolScriptHolder::SettingBgAudioSourceVolume(float value) {
    if (AudioSource* player = bgMusicAudioSource.Get()) player->SetVolume(value);
}

void ToolScriptHolder::MyInit() {
    GameObject* music = GameObject::Find("BgMusicManager");
    if (!music) return;
    bgMusicAudioSource = Ref<AudioSource>(music->GetComponent<AudioSource>());
    if (AudioSource* player = bgMusicAudioSource.Get()) player->SetVolume(0);
}

void ToolScriptHolder::OnRegisterEvents() {
    NxDelegateMgr::Instance().resetCrashAudioTimer.Add(this, &ToolScriptHolder::ResetEffAudioTimer);
    NxDelegateMgr::Instance().settingBgMusicVolume.Add(this, &ToolScriptHolder::SettingBgAudioSourceVolume);
}

// Each Remove must mirror an Add above, or the hub would keep a handler of a destroyed component.
void ToolScriptHolder::OnRemoveEvents() {
    NxDelegateMgr::Instance().resetCrashAudioTimer.Remove(this, &ToolScriptHolder::ResetEffAudioTimer);
    NxDelegateMgr::Instance().settingBgMusicVolume.Remove(this, &ToolScriptHolder::SettingBgAudioSourceVolume);
}
