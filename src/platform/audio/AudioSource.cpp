/*
 * Ties one driver voice at a time to the life of a component. ReadFields stores only the clip's
 * path, and LoadPendingClip turns it into a clip at Awake or on the first use of clip(). Playback
 * calls then work on voice_, where 0 means there is no voice to ask or stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void AudioSource::ReadFields(const FieldReader& f) {
    f.Read("clip", pendingClip_);
    f.Read("volume", volume_);
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    f.Read("loop", loop);
    f.Read("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    LoadPendingClip();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    // Comes before the check, so even a refused Play ends the sound that was running.
    Stop();
    if (!isActiveAndEnabled()) {
        Debug::Log("AudioSource: cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    if (const auto& c = clip()) voice_ = Audio::Play(c, volume_, loop);
}

void AudioSource::Stop() {
    if (voice_ != 0) Audio::Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && Audio::IsPlaying(voice_);
}

double AudioSource::time() const {
    return voice_ != 0 ? Audio::Time(voice_) : 0.0;
}

const std::shared_ptr<const AudioClip>& AudioSource::clip() const {
    LoadPendingClip();
    return clip_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // A clip set by code wins over an asset path that is still waiting; otherwise the next clip()
    // call would load that path over it.
    pendingClip_.clear();
    // Setting the same clip again leaves its voice playing.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetClip(std::string_view path) {
    SetClip(AudioClip::Load(path));
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0) Audio::SetVolume(voice_, volume_);
}

void AudioSource::LoadPendingClip() const {
    if (pendingClip_.empty()) return;
    const std::string path = std::move(pendingClip_);
    // A moved-from string has unspecified content, so it is cleared explicitly. With the path
    // gone, a failed load is not repeated at every clip() call.
    pendingClip_.clear();
    clip_ = AudioClip::Load(path);
}
