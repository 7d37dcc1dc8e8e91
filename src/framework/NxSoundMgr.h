// The sound effect player: plays a short sound by name ("collider", "divide", "button") once at full
// volume on a voice taken from the pool. Made on the first sound effect and kept for the process.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/NxSingleton.h"

class AudioClip;
class NxSoundPlay;
class Prefab;

class NxSoundMgr : public NxSingleton<NxSoundMgr> {
public:
    /// The voice that plays the sound "Sounds/<name>", or none (silently) when there is no such sound.
    NxSoundPlay* PlaySoundEffect(const std::string& name);

private:
    friend class NxSingleton<NxSoundMgr>;
    NxSoundMgr();

    /// The voice template, loaded when the player is made.
    const Prefab* soundPrefab = nullptr;
    /// The sounds found so far, by name: a sound plays many times a game, and looking its file
    /// up on disk each time costs a path and a file-system query.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> found_;
};
