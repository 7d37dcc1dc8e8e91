// Switches the whole game's diagnostic log on or off when it is created (scene setting).
#pragma once

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/FieldReader.h"

class NxMyDebugManager : public Component {
public:
    bool openDebugIs = true;

    void ReadFields(const FieldReader& f) override { f.Read("openDebugIs", openDebugIs); }
    void Awake() override { Debug::SetLogEnabled(openDebugIs); }
};
