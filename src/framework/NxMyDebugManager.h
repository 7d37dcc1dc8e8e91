// Switches the whole game's diagnostic log on or off when it is created (scene setting).
#pragma once

#include "platform/assets/FieldReader.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"

class NxMyDebugManager : public Component {
public:
    bool openDebugIs = true;

    void ReadFields(const FieldReader& f) override { f.Read("openDebugIs", openDebugIs); }
    void Awake() override { Debug::SetLogEnabled(openDebugIs); }
};
