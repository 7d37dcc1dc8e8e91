/*
 * Plays a clip on the audio player beside it and hands its own scene object back to NxPoolMgr when
 * stopped. PlayFx clears haveFinish and OnFxPlayFinish sets it, which pairs one return with one
 * play.
 */
#include "framework/NxSoundPlay.h"

#include "framework/NxPoolMgr.h"
#include "platform/core/GameObject.h"

void NxSoundPlay::Awake() { mAudioPlayer = Ref<AudioSource>(gameObject().GetComponent<AudioSource>()); }

void NxSoundPlay::PlayFx(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        NxPoolMgr::Instance()->ReuseGameObject(&gameObject());
        return;
    }
    // Read before the clip is moved into the player below.
    clipName = clip->name();
    haveFinish = false;
    if (AudioSource* player = mAudioPlayer.Get()) {
        player->SetVolume(volume);
        player->loop = loop;
        player->SetClip(std::move(clip));
        player->Play();
    }
}

void NxSoundPlay::Stop() {
    if (AudioSource* player = mAudioPlayer.Get()) player->Stop();
    OnFxPlayFinish();
}

void NxSoundPlay::OnFxPlayFinish() {
    // The pool does not detect duplicates, so a second Stop would queue this voice twice.
    if (haveFinish) return;
    if (AudioSource* player = mAudioPlayer.Get()) player->Stop();
    NxPoolMgr::Instance()->ReuseGameObject(&gameObject());
    haveFinish = true;
}
