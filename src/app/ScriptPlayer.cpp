/*
 * Feeds a script's steps into the engine's input queue and the runner's hooks as game time reaches
 * them. An index walks the time-ordered steps, and each due step is applied once. A tap or click
 * queues only its press and sets a flag; the next frame queues the release first, then goes on
 * with the steps. A step whose target is not found logs an error with its script line, and the
 * script carries on.
 */
#include "app/ScriptPlayer.h"

#include "app/StateDump.h"
#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/core/Printable.h"
#include "platform/ui/Graphic.h"

namespace {
// A step is due in the frame whose time reaches it; the slack absorbs float sums of frame times.
constexpr double kSlack = 1e-6;
}  // namespace

void ScriptPlayer::BeforeFrame(Engine& engine, double frameTime) {
    if (releasePending_) {
        engine.input().QueuePointerUp();
        releasePending_ = false;
    }
    // With steps at 0.5 and 0.6 and a frame time of 0.55, the first is applied and the second
    // stays for a later frame. A long frame applies several steps in one go.
    while (next_ < script_.steps.size() && script_.steps[next_].time <= frameTime + kSlack) {
        const ScriptStep& step = script_.steps[next_++];
        Apply(engine, step);
        // Two taps at the same time thus take two frames: the second press is queued right after
        // the first one's release.
        if (releasePending_) break;  // the rest waits until the release has been seen
    }
}

void ScriptPlayer::PressAndRelease(Engine& engine, Vector2 screen) {
    engine.input().QueuePointerDown(screen);
    // Only taps and clicks set this. A `down` step stays pressed until the script's own `up` or
    // `cancel`.
    releasePending_ = true;
}

void ScriptPlayer::Apply(Engine& engine, const ScriptStep& step) {
    using V = ScriptStep::Verb;
    InputState& input = engine.input();
    const std::string where = "script line " + std::to_string(step.line) + ": ";
    switch (step.verb) {
        case V::Down:
            input.QueuePointerDown({step.x, step.y});
            break;
        case V::Move:
            input.QueuePointerMove({step.x, step.y});
            break;
        case V::Up:
            input.QueuePointerUp();
            break;
        case V::Cancel:
            input.QueuePointerCancel();
            break;
        case V::Tap:
            PressAndRelease(engine, {step.x, step.y});
            break;
        case V::TapObject: {
            GameObject* object = GameObject::Find(step.argument);
            auto point = object ? StateDump::TapPoint(*object) : std::nullopt;
            // Covers both an object that is not found and one for which TapPoint gives no point.
            if (!point) {
                Debug::LogError(where + "tapobj: no active object '" + Printable(step.argument) +
                                "' on screen");
                break;
            }
            PressAndRelease(engine, *point);
            break;
        }
        case V::Click: {
            GameObject* element = GameObject::Find(step.argument);
            const Graphic* graphic = element ? element->GetComponent<Graphic>() : nullptr;
            if (!graphic) {
                Debug::LogError(where + "click: no active UI element '" + Printable(step.argument) + "'");
                break;
            }
            // The press goes to the middle of the element: a rectangle at x 100 with a width of 40
            // is pressed at x 120.
            const Rect r = graphic->ScreenRect();
            PressAndRelease(engine, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
            break;
        }
        case V::Network:
            if (hooks_.setNetwork) hooks_.setNetwork(step.argument);
            break;
        case V::Key:
            // Parse accepts only names that ScriptKey knows, so the test matters just for steps
            // made in another way; an unknown name presses nothing.
            if (const std::optional<KeyCode> key = ScriptKey(step.argument)) input.QueueKeyDown(*key);
            break;
        case V::Pause:
            if (hooks_.pause) hooks_.pause();
            break;
        case V::Resume:
            if (hooks_.resume) hooks_.resume();
            break;
        case V::Mute:
            if (hooks_.mute) hooks_.mute();
            break;
        case V::Tip:
            if (hooks_.tip) hooks_.tip(step.argument);
            break;
        case V::Dump:
            if (hooks_.dump) hooks_.dump();
            break;
        case V::DumpOnPanels:
            if (hooks_.dumpOnPanels) hooks_.dumpOnPanels();
            break;
        case V::Quit:
            if (hooks_.quit) hooks_.quit();
            break;
    }
}
