#include "framework/NxSoundMgr.h"

#include "framework/NxPoolMgr.h"
#include "framework/NxSoundPlay.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Service.h"

NxSoundMgr::NxSoundMgr() : soundPrefab(Resources::Load("Prefabs/SoundManager/SoundPrefab")) {}

NxSoundPlay* NxSoundMgr::PlaySoundEffect(const std::string& name) {
    std::shared_ptr<const AudioClip> clip;
    if (auto it = found_.find(name); it != found_.end()) {
        clip = it->second;
    } else {
        const std::string path = "Sounds/" + name;
        // A name without a sound plays nothing and reports nothing (the clip loader would log it);
        // it is looked for again next time, as a file may turn up.
        if (!Service<Resources>::Get().FindFile(path, {".wav"})) return nullptr;
        clip = AudioClip::Load(path);
        if (!clip) return nullptr;
        found_.emplace(name, clip);
    }
    GameObject* voice = NxPoolMgr::Instance()->GetGameObject(soundPrefab, Vector3::zero(), nullptr);
    NxSoundPlay* soundPlay = voice ? voice->GetComponent<NxSoundPlay>() : nullptr;
    if (!soundPlay) return nullptr;
    soundPlay->PlayFx(std::move(clip), 1.0f, false);
    return soundPlay;
}
