// Start-up in the board scene, once, when enabled: reads the best score, asks for the board scene
// (the loader ignores it when the board is already up), opens the HUD and then the logo, or the
// no-network panel when the device is offline. Without a logo panel to open it switches the
// version check on itself, when the logo would have ended.
#pragma once

#include "platform/core/Component.h"

class LogoSceneScript : public Component {
public:
    void OnEnable() override;

private:
    /// GameData::bestScore() from the store ("BestScore"), 0 when none is stored.
    void GetSaveData();
};
