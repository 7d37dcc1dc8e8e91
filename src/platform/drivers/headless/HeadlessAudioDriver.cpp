/*
 * Simulates playback by arithmetic on game time. Play stores a voice with its start time, and the
 * queries work out from it, through Find and Elapsed, whether the voice still runs and where it
 * is. Nothing advances the voices; a finished one stays in the map, reported as not playing, until
 * Stop or the next Play removes it.
 */
#include "platform/drivers/headless/HeadlessAudioDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/RunEvents.h"
#include "platform/core/World.h"

VoiceId HeadlessAudioDriver::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    ForgetFinished();
    const VoiceId id = NewVoiceId();
    const double now = World::HasCurrent() ? World::Current().time() : 0.0;
    voices_[id] = Voice{clip, now, std::clamp(volume, 0.0f, 1.0f), loop};
    if (RunEvents::Recording()) RunEvents::Record("sound", {{"name", clip->name()}});
    return id;
}

void HeadlessAudioDriver::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void HeadlessAudioDriver::SetVolume(VoiceId voice, float volume) {
    // Find comes first because operator[] would add a voice with a null clip for an unknown id,
    // and Find would later dereference that clip.
    if (Find(voice)) voices_[voice].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudioDriver::IsPlaying(VoiceId voice) {
    return Find(voice) != nullptr;
}

float HeadlessAudioDriver::Volume(VoiceId voice) {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

double HeadlessAudioDriver::Time(VoiceId voice) {
    const Voice* v = Find(voice);
    if (!v) return 0;
    const double length = v->clip->length();
    // A looping 2.5 s clip is at 1.0 s after 6 s. The length test keeps fmod from dividing by
    // zero, which would give NaN.
    return v->loop && length > 0 ? std::fmod(Elapsed(*v), length) : std::min(Elapsed(*v), length);
}

std::vector<HeadlessAudioDriver::VoiceState> HeadlessAudioDriver::Playing() {
    std::vector<VoiceState> playing;
    for (auto& [id, voice] : voices_)
        if (Find(id)) playing.push_back({voice.clip->name(), voice.volume, voice.loop, Time(id)});
    return playing;
}

const HeadlessAudioDriver::Voice* HeadlessAudioDriver::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    // A voice that does not loop has ended once its elapsed time equals the length, so a clip of
    // length zero never counts as playing.
    return v.loop || Elapsed(v) < v.clip->length() ? &v : nullptr;
}

double HeadlessAudioDriver::Elapsed(const Voice& voice) const {
    const double now = World::HasCurrent() ? World::Current().time() : 0.0;
    // A new world's clock starts again at 0; a voice started at 100 in an earlier one then reads
    // 0, not a negative time.
    return std::max(0.0, now - voice.start);
}

void HeadlessAudioDriver::ForgetFinished() {
    std::erase_if(voices_, [this](const auto& entry) { return Find(entry.first) == nullptr; });
}
