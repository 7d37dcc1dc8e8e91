#include "platform/audio/AudioDriver.h"

VoiceId AudioDriver::NewVoiceId() {
    static VoiceId last = 0;
    return ++last;
}

VoiceId Audio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    return Service<AudioDriver>::Get().Play(clip, volume, loop);
}

void Audio::Stop(VoiceId voice) { Service<AudioDriver>::Get().Stop(voice); }

void Audio::SetVolume(VoiceId voice, float volume) { Service<AudioDriver>::Get().SetVolume(voice, volume); }

bool Audio::IsPlaying(VoiceId voice) { return Service<AudioDriver>::Get().IsPlaying(voice); }

float Audio::Volume(VoiceId voice) { return Service<AudioDriver>::Get().Volume(voice); }

double Audio::Time(VoiceId voice) { return Service<AudioDriver>::Get().Time(voice); }
