#include "platform/audio/AudioDriver.h"

#include "platform/drivers/headless/HeadlessAudioDriver.h"

namespace {

AudioDriver* current = nullptr;

AudioDriver& Driver() {
    static HeadlessAudioDriver builtIn;
    return current ? *current : builtIn;
}

}  // namespace

VoiceId AudioDriver::NewVoiceId() {
    static VoiceId last = 0;
    return ++last;
}

void Audio::Use(AudioDriver* driver) {
    current = driver;
}

AudioDriver& Audio::Current() {
    return Driver();
}

VoiceId Audio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    return Driver().Play(clip, volume, loop);
}

void Audio::Stop(VoiceId voice) {
    Driver().Stop(voice);
}

void Audio::SetVolume(VoiceId voice, float volume) {
    Driver().SetVolume(voice, volume);
}

bool Audio::IsPlaying(VoiceId voice) {
    return Driver().IsPlaying(voice);
}

float Audio::Volume(VoiceId voice) {
    return Driver().Volume(voice);
}

double Audio::Time(VoiceId voice) {
    return Driver().Time(voice);
}
