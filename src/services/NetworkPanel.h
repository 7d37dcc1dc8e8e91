// The no-network panel's component: a frame that pulses while the panel is open. While it is open
// it also looks at the network about once a second; when the network is back it closes itself and
// the game goes on as it does with a network: opened at start-up, the logo and then the version
// check follow; opened by the version check, the check sends its request by itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class NetworkPanel : public Component {
public:
    /// The frame that pulses.
    Ref<GameObject> KuangBg;

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Seconds between two looks at the network while the panel is open.
    static constexpr float kRecheckSeconds = 1.0f;

private:
    /// Closes the panel once the network is back, and shows the logo if it has not been shown.
    void RecheckNetwork();

    /// The pulse: made on the first opening and resumed on every later one.
    Tween kuangBgAnim;
};
