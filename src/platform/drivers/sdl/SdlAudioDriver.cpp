/*
 * Plays clips through SDL2_mixer, pairing each mixer channel with the entry of channels_ at the
 * same index. Play fetches the clip's decoded samples, takes a channel and records a new voice id
 * there; the other voice calls look that id up again and do nothing, or answer false or zero, once
 * its sound has ended or its channel was taken over. The mixer is opened before the constructor
 * sizes both sides, and the destructor closes it.
 */
#include "platform/drivers/sdl/SdlAudioDriver.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/RunEvents.h"

namespace {

constexpr int ChannelCount = 32;

// Clamping also keeps negative values from the mixer, which takes them as a query and changes
// nothing. With the mixer's maximum of 128, 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDriver> SdlAudioDriver::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("SdlAudioDriver: no audio (") + SDL_GetError() + "); sounds are silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogError(std::string("SdlAudioDriver: could not open the audio device (") + Mix_GetError() +
                        "); sounds are silent");
        // No driver exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDriver>(new SdlAudioDriver());
}

SdlAudioDriver::SdlAudioDriver() {
    Mix_AllocateChannels(ChannelCount);
    // Must match the mixer's channel count, since mixer channel numbers index this vector
    // directly.
    channels_.resize(ChannelCount);
}

SdlAudioDriver::~SdlAudioDriver() {
    // Playback stops before the samples it reads are freed.
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : decoded_)
        if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
    // The window's shutdown may have closed every SDL subsystem already.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

VoiceId SdlAudioDriver::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    Mix_Chunk* chunk = clip ? ChunkOf(clip) : nullptr;
    if (!chunk) return 0;
    const int channel = FreeChannel();
    // The volume is set before the sound starts, so not a sample plays louder.
    Mix_Volume(channel, MixerVolume(volume));
    // The loop argument counts repeats: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("SdlAudioDriver: could not play '" + clip->path() + "': " + Mix_GetError());
        return 0;
    }
    Channel& c = channels_[static_cast<size_t>(channel)];
    // Overwriting the entry retires the voice that used this channel before: its id matches no
    // entry from here on.
    c = Channel{NewVoiceId(), clip, std::chrono::steady_clock::now(), loop};
    RunEvents::Record("sound", {{"name", clip->name()}});
    return c.voice;
}

void SdlAudioDriver::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[static_cast<size_t>(channel)] = Channel{};
    }
}

void SdlAudioDriver::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioDriver::IsPlaying(VoiceId voice) {
    return ChannelOf(voice) >= 0;
}

float SdlAudioDriver::Volume(VoiceId voice) {
    const int channel = ChannelOf(voice);
    // A volume of -1 only reads the level. The answer is in mixer steps: 0.3 was stored as 38, so
    // it comes back as 0.296875.
    return channel >= 0 ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

void SdlAudioDriver::SetPaused(bool paused) {
    // A repeated pause would move pausedAt_ forward, and a repeated resume would shift the start
    // times twice.
    if (paused == paused_) return;
    paused_ = paused;
    // For a sound started at 10 s, paused at 12 s and resumed at 15 s, the start moves to 13 s, so
    // Time continues from 2 s.
    const auto now = std::chrono::steady_clock::now();
    if (paused) {
        Mix_Pause(-1);
        pausedAt_ = now;
    } else {
        // The paused time is no time into the clips.
        for (Channel& channel : channels_) channel.start += now - pausedAt_;
        Mix_Resume(-1);
    }
#ifdef __EMSCRIPTEN__
    // The page's audio context stops with the game (no sound is mixed meanwhile); the page reads
    // Module.soundPaused when its tab is shown again.
    EM_ASM(
        {
            Module["soundPaused"] = !!$0;
            const audio = Module["SDL2"] && Module["SDL2"].audioContext;
            if (audio) $0 ? audio.suspend() : audio.resume();
        },
        paused);
#endif
}

double SdlAudioDriver::Time(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return 0;
    // The mixer reports no position; the clock since the start is as close as the ear can tell.
    const Channel& c = channels_[static_cast<size_t>(channel)];
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.start).count();
    const double length = c.clip->length();
    // Ten seconds into a 4 s clip, a loop is at 2 s and a single play stays at 4 s. The length
    // check keeps fmod from dividing by zero.
    return c.loop && length > 0 ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

Mix_Chunk* SdlAudioDriver::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    auto it = decoded_.find(clip.get());
    if (it == decoded_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip->file().c_str());
        if (!chunk)
            Debug::LogError("SdlAudioDriver: could not decode '" + clip->path() + "' (" + clip->file() +
                            "): " + Mix_GetError());
        // A failed decode is stored too, as a null chunk, so the file is not tried again and its
        // error is logged once.
        it = decoded_.emplace(clip.get(), Decoded{clip, chunk}).first;
    }
    return it->second.chunk;
}

int SdlAudioDriver::ChannelOf(VoiceId voice) const {
    // Unused entries hold voice 0, so looking up 0 would match one of them.
    if (voice == 0) return -1;
    // An entry keeps its voice after the sound ends by itself, so the mixer is asked as well. It
    // counts a paused channel as playing, so voices survive a pause.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice)
            return Mix_Playing(static_cast<int>(i)) != 0 ? static_cast<int>(i) : -1;
    return -1;
}

int SdlAudioDriver::FreeChannel() {
    for (int i = 0; i < ChannelCount; ++i)
        if (Mix_Playing(i) == 0) return i;
    // Every channel is busy: cut the effect that started longest ago, sparing looping music.
    int oldest = 0;
    for (int i = 1; i < ChannelCount; ++i) {
        const Channel& a = channels_[static_cast<size_t>(i)];
        const Channel& b = channels_[static_cast<size_t>(oldest)];
        // A single play goes before a loop, and among equals the earlier start goes. With music
        // looping since 0 s and effects from 5 s and 8 s, the one from 5 s is cut; if every
        // channel loops, the oldest loop is.
        if (a.loop != b.loop ? !a.loop : a.start < b.start) oldest = i;
    }
    Mix_HaltChannel(oldest);
    return oldest;
}
