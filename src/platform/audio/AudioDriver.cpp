#include "platform/audio/AudioDriver.h"

namespace {

AudioDriver* current = nullptr;
AudioDriver* fallback = nullptr;

AudioDriver* Driver() { return current ? current : fallback; }

}  // namespace

VoiceId AudioDriver::NewVoiceId() {
    static VoiceId last = 0;
    return ++last;
}

void Audio::Use(AudioDriver* driver) {
    current = driver;
}

void Audio::UseFallback(AudioDriver* driver) {
    fallback = driver;
}

VoiceId Audio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    AudioDriver* driver = Driver();
    return driver ? driver->Play(clip, volume, loop) : 0;
}

void Audio::Stop(VoiceId voice) {
    if (AudioDriver* driver = Driver()) driver->Stop(voice);
}

void Audio::SetVolume(VoiceId voice, float volume) {
    if (AudioDriver* driver = Driver()) driver->SetVolume(voice, volume);
}

bool Audio::IsPlaying(VoiceId voice) {
    AudioDriver* driver = Driver();
    return driver && driver->IsPlaying(voice);
}

float Audio::Volume(VoiceId voice) {
    AudioDriver* driver = Driver();
    return driver ? driver->Volume(voice) : 0.0f;
}

double Audio::Time(VoiceId voice) {
    AudioDriver* driver = Driver();
    return driver ? driver->Time(voice) : 0.0;
}
