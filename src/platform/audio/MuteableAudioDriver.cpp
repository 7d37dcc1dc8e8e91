/*
 * Keeps the volume the game asked for in volumes_, while the driver behind receives either that
 * volume or 0. Play and SetVolume record it, and SetMuted sends the right one to each voice still
 * playing.
 */
#include "platform/audio/MuteableAudioDriver.h"

#include <iterator>

void MuteableAudioDriver::SetMuted(bool muted) {
    muted_ = muted;
    ForgetFinished();
    for (const auto& [voice, volume] : volumes_) inner_.SetVolume(voice, muted_ ? 0.0f : volume);
}

VoiceId MuteableAudioDriver::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // Sweeping at each start keeps the map from growing with every sound that ever ended by
    // itself.
    ForgetFinished();
    const VoiceId voice = inner_.Play(clip, muted_ ? 0.0f : volume, loop);
    if (voice != 0) volumes_[voice] = volume;
    return voice;
}

void MuteableAudioDriver::Stop(VoiceId voice) {
    inner_.Stop(voice);
    volumes_.erase(voice);
}

void MuteableAudioDriver::SetVolume(VoiceId voice, float volume) {
    auto it = volumes_.find(voice);
    // A voice that was stopped, swept or not started through this driver has no entry and is
    // ignored.
    if (it == volumes_.end()) return;
    it->second = volume;
    inner_.SetVolume(voice, muted_ ? 0.0f : volume);
}

bool MuteableAudioDriver::IsPlaying(VoiceId voice) { return inner_.IsPlaying(voice); }

float MuteableAudioDriver::Volume(VoiceId voice) {
    auto it = volumes_.find(voice);
    return it != volumes_.end() && inner_.IsPlaying(voice) ? it->second : 0.0f;
}

double MuteableAudioDriver::Time(VoiceId voice) { return inner_.Time(voice); }

void MuteableAudioDriver::ForgetFinished() {
    // erase returns the following iterator, so entries can be dropped during the walk.
    for (auto it = volumes_.begin(); it != volumes_.end();)
        it = inner_.IsPlaying(it->first) ? std::next(it) : volumes_.erase(it);
}
