#include "framework/NxBgMuSicManager.h"

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void NxBgMuSicManager::ReadFields(const FieldReader& f) { f.Read("allBgMusicClip", clipPaths); }

void NxBgMuSicManager::Awake() {
    for (const std::string& path : clipPaths) allBgMusicClip.push_back(AudioClip::Load(path));
    clipPaths.clear();
}

void NxBgMuSicManager::Start() {
    audioPlayManagerInstance = Ref<NxBgMuSicManager>(this);
    if (!bgAudioSurce) bgAudioSurce = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
}

void NxBgMuSicManager::SwitchBgMusic(int audioIndex) {
    if (audioIndex < 0 || audioIndex >= static_cast<int>(allBgMusicClip.size()) || audioIndex == curAudioIndex) return;
    curAudioIndex = audioIndex;
    if (AudioSource* player = bgAudioSurce.Get()) {
        player->SetClip(allBgMusicClip[audioIndex]);
        player->Play();
    }
}

NxBgMuSicManager* NxBgMuSicManager::GetBgMusicPlayManagerInstance() { return audioPlayManagerInstance.Get(); }

AudioSource* NxBgMuSicManager::GetBgMusicAudioSurce() { return bgAudioSurce.Get(); }

void NxBgMuSicManager::ForgetInstance() {
    bgAudioSurce = nullptr;
    audioPlayManagerInstance = nullptr;
}
