// Tweens: a property of a scene object (position, scale, alpha, or any float) eased from where it
// is to a target value over game time. The engine advances them once a frame after the timed
// routines; a tween dies silently with its target and is removed when it ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameObject;
class Graphic;
class SpriteRenderer;
struct TweenState;

/// Easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

/// How a looping tween begins its next cycle: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// A handle to a tween. It is a small value: copy it, keep it in a field, and use it at any time;
/// once the tween has ended or been killed every operation is a no-op and IsActive() is false.
/// The setters return the handle again so that options chain after a factory call.
class Tween {
public:
    /// A handle to no tween.
    Tween() = default;

    // Factories: each starts playing at once (its start value is read when its delay is over)
    // and returns none when the target is none. Times are seconds of game time.
    static Tween Move(GameObject* target, Vector3 to, float duration);
    static Tween LocalMove(GameObject* target, Vector3 to, float duration);
    /// Moves only the local x (or y); with snapping the value is rounded to whole units.
    static Tween LocalMoveX(GameObject* target, float to, float duration, bool snapping = false);
    static Tween LocalMoveY(GameObject* target, float to, float duration, bool snapping = false);
    /// Local scale: the same value on every axis, or one per axis.
    static Tween Scale(GameObject* target, float to, float duration);
    static Tween Scale(GameObject* target, Vector3 to, float duration);
    /// The alpha of a UI element's (Image, Text) or a sprite's colour; the other channels stay.
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fade(SpriteRenderer* target, float alpha, float duration);
    /// Any float, read and written through getter and setter; it dies with target (none: it lives
    /// until it ends, so the functions must stay valid that long).
    static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);

    /// Kills, without call-backs, every tween of target, and when target is a scene object also
    /// those of its components. Returns how many were killed.
    static int KillTweensOf(const Object* target);

    /// The eased progress of curve ease at progress t (0..1).
    static float Evaluate(Ease ease, float t);

    /// Seconds of game time to wait before starting (only before the tween has started).
    Tween SetDelay(float seconds) const;
    /// The curve (out-quad unless set).
    Tween SetEase(Ease ease) const;
    /// Number of cycles to play (-1: endless, 0 or 1: once) and how each new cycle begins.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Called once, right after the end value is set, when the last cycle ends; never for endless
    /// loops, never when killed.
    Tween OnComplete(std::function<void()> fn) const;
    /// Called each time the tween goes from playing to paused.
    Tween OnPause(std::function<void()> fn) const;

    /// Freezes the tween (its delay too) where it is and calls the pause call-back.
    void Pause() const;
    /// Resumes a paused tween from where it was.
    void Play() const;
    /// Ends the tween where it is, with no call-backs.
    void Kill() const;

    /// True until the tween ends or is killed (paused tweens are active).
    bool IsActive() const;
    /// Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;

    /// What a factory tweens: a value read by get and written by set (floats travel in x).
    struct Channel {
        std::function<Vector3()> get;
        std::function<void(Vector3)> set;
        Vector3 to;
    };

private:
    friend class TweenEngine;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(state) {}
    /// Makes and starts a tween of a channel; it dies with target (owner: its scene object).
    static Tween Start(Object* target, GameObject* owner, float duration, Channel channel);
    /// The tween's state while it is alive, else none.
    std::shared_ptr<TweenState> Live() const;

    std::weak_ptr<TweenState> state_;
};

/// The running tweens, advanced once a frame by the engine (Service<TweenEngine>).
class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    ~TweenEngine();

    /// Advances every tween by dt seconds of game time, in creation order. Tweens created while
    /// it runs (from call-backs) make their first step on the next call.
    void Advance(float dt);

    /// Kills every tween, with no call-backs.
    void KillAll();
    /// See Tween::KillTweensOf.
    int KillTweensOf(const Object* target);
    /// The number of tweens alive (playing or paused).
    int Count() const;

private:
    friend class Tween;
    Tween Add(std::shared_ptr<TweenState> state);
    void Step(TweenState& tween, float dt);
    void RemoveKilled();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    int advancing_ = 0;  // nesting depth of Advance; the list is only compacted outside it
};
