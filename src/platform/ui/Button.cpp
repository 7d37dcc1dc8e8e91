/*
 * Keeps the click listeners in the order they were added and runs them from a copy, so the live
 * list may change during a click.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/assets/FieldReader.h"

void Button::ReadFields(const FieldReader& f) { f.Read("interactable", interactable); }

int Button::AddListener(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
    // The copy owns its callables, so the loop no longer needs the button once a listener destroys
    // it.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot)
        if (listener.call) listener.call();
}
