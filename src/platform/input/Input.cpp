/*
 * Turns raw queued events into the input state of one frame, which the static Input functions read
 * from the running InputState. BeginFrame clears the per-frame flags and applies events in order
 * until one has to wait; that one and all behind it stay queued. The held state and the pointer
 * position carry over between frames.
 */
#include "platform/input/Input.h"

#include "platform/core/Service.h"

void InputState::Queue(const Event& event) {
    queued_.push_back(event);
    if (listener_) listener_(event);
}

void InputState::QueuePointerDown(Vector2 screen) { Queue({Event::Kind::Down, screen}); }
void InputState::QueuePointerMove(Vector2 screen) { Queue({Event::Kind::Move, screen}); }
void InputState::QueuePointerUp() { Queue({Event::Kind::Up, {}}); }
void InputState::QueuePointerCancel() { Queue({Event::Kind::Cancel, {}}); }
void InputState::QueueKeyDown(KeyCode key) { Queue({Event::Kind::Key, {}, key}); }

void InputState::BeginFrame(int screenHeight) {
    down_ = up_ = cancelled_ = pressTakenByUI_ = false;
    keysDown_.clear();
    // Counts the events applied. Down, Up, Down queued together take three frames, one event each.
    size_t used = 0;
    for (; used < queued_.size(); ++used) {
        const Event& e = queued_[used];
        if (e.kind == Event::Kind::Down) {
            if (up_ || cancelled_) break;  // a new press after a release or a cancel: next frame
            screen_ = e.screen;
            // A second Down while the pointer is held only moves it; it is no new press.
            if (!held_) down_ = true;
            held_ = true;
        } else if (e.kind == Event::Kind::Move) {
            screen_ = e.screen;
        } else if (e.kind == Event::Kind::Up || e.kind == Event::Kind::Cancel) {
            if (down_) break;  // pressed this very frame: release (or cancel) on the next
            // An Up or Cancel with nothing held sets no flag.
            if (held_) (e.kind == Event::Kind::Up ? up_ : cancelled_) = true;
            held_ = false;
        } else {
            keysDown_.insert(e.key);
        }
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<long>(used));
    // Flips y to the bottom-left origin: at height 1280, a screen y of 100 becomes 1180.
    mouse_ = {screen_.x, static_cast<float>(screenHeight) - screen_.y, 0};
}

bool Input::GetMouseButton(int button) { return button == 0 && Service<InputState>::Get().held(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Service<InputState>::Get().wentDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Service<InputState>::Get().wentUp(); }
Vector3 Input::mousePosition() { return Service<InputState>::Get().mousePosition(); }
bool Input::GetKeyDown(KeyCode key) { return Service<InputState>::Get().keyDown(key); }
