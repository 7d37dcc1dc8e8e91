/*
 * Loads background clips from a list of paths and plays one by index through an audio source held
 * by the session. Awake turns the paths into clips, then Start publishes this component and its
 * source, which the static getters read back.
 */
#include "framework/NxBgMuSicManager.h"

#include "framework/GameSession.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void NxBgMuSicManager::ReadFields(const FieldReader& f) { f.Read("allBgMusicClip", clipPaths); }

void NxBgMuSicManager::Awake() {
    for (const std::string& path : clipPaths) allBgMusicClip.push_back(AudioClip::Load(path));
    clipPaths.clear();
}

void NxBgMuSicManager::Start() {
    Current& current = GameSession::Of<Current>();
    current.audioPlayManagerInstance = Ref<NxBgMuSicManager>(this);
    // A source the session already holds is kept, so a later manager plays through it too.
    if (!current.bgAudioSurce)
        current.bgAudioSurce = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
}

void NxBgMuSicManager::SwitchBgMusic(int audioIndex) {
    // With three clips, 0 to 2 pass; asking for the current index leaves its music running instead
    // of restarting it.
    if (audioIndex < 0 || audioIndex >= static_cast<int>(allBgMusicClip.size()) || audioIndex == curAudioIndex) return;
    curAudioIndex = audioIndex;
    if (AudioSource* player = GameSession::Of<Current>().bgAudioSurce.Get()) {
        player->SetClip(allBgMusicClip[audioIndex]);
        player->Play();
    }
}

NxBgMuSicManager* NxBgMuSicManager::GetBgMusicPlayManagerInstance() {
    return GameSession::Of<Current>().audioPlayManagerInstance.Get();
}

AudioSource* NxBgMuSicManager::GetBgMusicAudioSurce() {
    return GameSession::Of<Current>().bgAudioSurce.Get();
}
