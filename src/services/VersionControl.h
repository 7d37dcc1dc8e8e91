// The version check's component, on "VersionControlObj": on its first frame it decides how the
// game starts. With the platform value 1 (Android) it checks the published version first; with
// any other value it lets the player in at once (entering the game: the board starts and the
// music, silent until then, plays at full volume).
#pragma once

#include "platform/core/Component.h"

class VersionControl : public Component {
public:
    void Start() override;

    /// Starts the check of the published version when the network is there.
    void CheckVersion();

private:
    /// Lets the player in: clears the game-over state, raises the music and switches this object off.
    void EnterGame();
};
