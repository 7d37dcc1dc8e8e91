// The sound effect player: plays a short sound by name ("collider", "divide", "button") once at full
// volume on a voice taken from the pool. Made on the first sound effect and kept for the process.
#pragma once

#include <set>
#include <string>

#include "framework/NxSingleton.h"

class NxSoundPlay;
class Prefab;

class NxSoundMgr : public NxSingleton<NxSoundMgr> {
public:
    /// The voice that plays the sound "Sounds/<name>", or none when there is no such sound (said
    /// once per name, as an error line).
    NxSoundPlay* PlaySoundEffect(const std::string& name);

private:
    friend class NxSingleton<NxSoundMgr>;
    NxSoundMgr();

    /// The voice template, loaded when the player is made.
    const Prefab* soundPrefab = nullptr;
    /// Names already said to have no sound.
    std::set<std::string> missing;
};
