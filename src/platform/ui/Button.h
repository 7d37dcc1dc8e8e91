// A clickable UI element: a list of click listeners run when a press and a release land on it.
// The button itself draws nothing; a Graphic on the same object (usually an Image) is what the
// event system's raycast hits.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

class Button : public Component {
public:
    /// A button that is not interactable still catches presses but never clicks or takes the
    /// selection.
    bool interactable = true;

    void ReadFields(const FieldReader& f) override;

    /// Adds a click listener; the id lets RemoveListener take it out again.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Interactable and enabled on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// Runs the click listeners in the order added. Listeners added or removed by a listener
    /// take effect on the next click, so a listener may freely rewire or destroy the button.
    void Click();

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

/// Registers the UI toolkit's interactive component types ("Button") by name. Idempotent.
void RegisterUIComponents();
