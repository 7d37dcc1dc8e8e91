// The engine demo of the start scene until the game's own start-up takes it over: a button with a
// Chinese label that drops a new cell into the box each time it is clicked.
#pragma once

#include "platform/assets/FieldReader.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class EngineDemo : public Component {
public:
    Ref<Button> dropBtn;
    Ref<GameObject> dropParent;

    void ReadFields(const FieldReader& f) override;
    void Start() override;

    /// Makes one dynamic cell of a random size and colour at the top of the box.
    void DropCell();

private:
    int dropped_ = 0;
};

void RegisterDemoComponents();
