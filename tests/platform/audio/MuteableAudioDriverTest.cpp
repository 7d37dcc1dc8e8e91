// The mute switch in front of an audio driver: silent voices while muted, each back at its own
// volume afterwards, and the game reading the volumes it set throughout.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MuteableAudioDriver.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"

TEST(MuteableAudioDriver, SilencesEveryVoiceWhileMutedAndRestoresEachVolume) {
    Engine engine;  // the headless driver keeps its voices in game time
    const std::shared_ptr<const AudioClip> clip = AudioClip::Load("Sounds/bgm");
    ASSERT_NE(clip, nullptr);
    HeadlessAudioDriver inner;
    MuteableAudioDriver audio(inner);

    const VoiceId music = audio.Play(clip, 0.8f, true);
    audio.SetMuted(true);
    EXPECT_FLOAT_EQ(inner.Volume(music), 0.0f);
    EXPECT_FLOAT_EQ(audio.Volume(music), 0.8f) << "the game still reads its own volume";

    const VoiceId effect = audio.Play(clip, 1.0f, true);
    EXPECT_FLOAT_EQ(inner.Volume(effect), 0.0f) << "a voice started while muted starts silent";
    audio.SetVolume(music, 0.5f);
    EXPECT_FLOAT_EQ(inner.Volume(music), 0.0f);

    audio.SetMuted(false);
    EXPECT_FLOAT_EQ(inner.Volume(music), 0.5f);
    EXPECT_FLOAT_EQ(inner.Volume(effect), 1.0f);

    audio.Stop(effect);
    EXPECT_FALSE(audio.IsPlaying(effect));
    EXPECT_FLOAT_EQ(audio.Volume(effect), 0.0f);
}
