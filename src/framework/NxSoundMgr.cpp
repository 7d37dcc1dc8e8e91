#include "framework/NxSoundMgr.h"

#include "framework/NxPoolMgr.h"
#include "framework/NxSoundPlay.h"
#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

NxSoundMgr::NxSoundMgr() : soundPrefab(Resources::Load("Prefabs/SoundManager/SoundPrefab")) {}

NxSoundPlay* NxSoundMgr::PlaySoundEffect(const std::string& name) {
    const std::string path = "Sounds/" + name;
    // A name without a sound plays nothing. It is said once, as an installation that lost one of
    // the game's sounds would otherwise go unnoticed; not at every play, which may be every collision.
    if (!Engine::Current().resources().FindFile(path, {".wav"})) {
        if (missing.insert(name).second)
            Debug::LogError("NxSoundMgr: sound '" + path + "' not found (no .wav under " +
                            Engine::Current().resources().assetsDir() + "); it plays nothing");
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip = AudioClip::Load(path);
    if (!clip) return nullptr;
    GameObject* voice = NxPoolMgr::Instance()->GetGameObject(soundPrefab, Vector3::zero(), nullptr);
    NxSoundPlay* soundPlay = voice ? voice->GetComponent<NxSoundPlay>() : nullptr;
    if (!soundPlay) return nullptr;
    soundPlay->PlayFx(std::move(clip), 1.0f, false);
    return soundPlay;
}
