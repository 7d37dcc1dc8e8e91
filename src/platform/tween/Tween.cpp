#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

/// One running tween. Every animated value is kept as a Vector3; single floats use x.
struct TweenState {
    /// What the tween writes to; when it is destroyed the tween dies with it.
    Ref<Object> target;
    bool hasTarget = false;
    /// The scene object of the target (itself, or a component's), for killing by object.
    Ref<GameObject> owner;
    /// Read once at start; written every step. Called only while the target is alive.
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 from;
    Vector3 to;
    float duration = 0;

    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void()> onPause;

    bool started = false;
    bool paused = false;
    bool killed = false;
    /// Game time waited so far, and time into the current cycle; double so that many small
    /// frame steps add up to the duration on the frame they should.
    double delayElapsed = 0;
    double elapsed = 0;
    int cyclesDone = 0;
};

namespace {
std::shared_ptr<TweenState> NewState(Object* target, GameObject* owner, float duration) {
    auto state = std::make_shared<TweenState>();
    state->target = target;
    state->hasTarget = target != nullptr;
    state->owner = owner;
    state->duration = std::max(duration, 0.0f);
    return state;
}

Object* AliveTarget(const TweenState& tween) {
    return tween.hasTarget ? tween.target.Get() : nullptr;
}

/// Not killed, and its target (if it has one) not destroyed. A tween whose target is gone is
/// already dead to its handles; the engine drops it on its next step.
bool IsLive(const TweenState& tween) {
    return !tween.killed && (!tween.hasTarget || tween.target.Get());
}

float Snapped(float value, bool snapping) {
    return snapping ? std::round(value) : value;
}

/// The owning scene object of a tween target.
GameObject* OwnerOf(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
    return nullptr;
}
}  // namespace

// ---- factories ----

Tween Tween::Start(Object* target, GameObject* owner, float duration, Channel channel) {
    auto state = NewState(target, owner, duration);
    state->getter = std::move(channel.get);
    state->setter = std::move(channel.set);
    state->to = channel.to;
    return Service<TweenEngine>::Get().Add(std::move(state));
}

namespace {
/// One axis (0 x, 1 y) of the local position, the other axes left as they are.
Tween::Channel LocalAxis(Transform* t, int axis, float to, bool snapping) {
    auto component = [axis](Vector3& p) -> float& { return axis == 0 ? p.x : p.y; };
    return {[t, component] {
                Vector3 p = t->localPosition();
                return Vector3(component(p), 0);
            },
            [t, snapping, component](Vector3 v) {
                Vector3 p = t->localPosition();
                component(p) = Snapped(v.x, snapping);
                t->SetLocalPosition(p);
            },
            Vector3(to, 0)};
}

/// The alpha of anything with a colour (UI graphics, sprites).
template <typename Tinted>
Tween::Channel Alpha(Tinted* target, float alpha) {
    return {[target] { return Vector3(target->color.a, 0); }, [target](Vector3 v) { target->color.a = v.x; },
            Vector3(alpha, 0)};
}
}  // namespace

Tween Tween::Move(GameObject* target, Vector3 to, float duration) {
    if (!target) return {};
    Transform* t = &target->transform();
    return Start(target, target, duration, {[t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to});
}

Tween Tween::LocalMove(GameObject* target, Vector3 to, float duration) {
    if (!target) return {};
    Transform* t = &target->transform();
    return Start(target, target, duration,
                 {[t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to});
}

Tween Tween::LocalMoveX(GameObject* target, float to, float duration, bool snapping) {
    if (!target) return {};
    return Start(target, target, duration, LocalAxis(&target->transform(), 0, to, snapping));
}

Tween Tween::LocalMoveY(GameObject* target, float to, float duration, bool snapping) {
    if (!target) return {};
    return Start(target, target, duration, LocalAxis(&target->transform(), 1, to, snapping));
}

Tween Tween::Scale(GameObject* target, float to, float duration) {
    return Scale(target, Vector3(to, to, to), duration);
}

Tween Tween::Scale(GameObject* target, Vector3 to, float duration) {
    if (!target) return {};
    Transform* t = &target->transform();
    return Start(target, target, duration,
                 {[t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to});
}

Tween Tween::Fade(Graphic* target, float alpha, float duration) {
    if (!target) return {};
    return Start(target, &target->gameObject(), duration, Alpha(target, alpha));
}

Tween Tween::Fade(SpriteRenderer* target, float alpha, float duration) {
    if (!target) return {};
    return Start(target, &target->gameObject(), duration, Alpha(target, alpha));
}

Tween Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    if (!getter || !setter) return {};
    return Start(target, OwnerOf(target), duration,
                 {[getter = std::move(getter)] { return Vector3(getter(), 0); },
                  [setter = std::move(setter)](Vector3 v) { setter(v.x); }, Vector3(to, 0)});
}

int Tween::KillTweensOf(const Object* target) {
    return Service<TweenEngine>::Get().KillTweensOf(target);
}

// ---- easing ----

float Tween::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    constexpr float back = 1.70158f;  // the usual overshoot: about 10% past the end
    constexpr float backInOut = back * 1.525f;
    const float halfPi = Mathf::PI * 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            float u = 2 - 2 * t;
            return t < 0.5f ? 4 * t * t * t : 1 - u * u * u / 2;
        }
        case Ease::InBack:
            return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((back + 1) * u + back);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((backInOut + 1) * u - backInOut) / 2;
            }
            float u = 2 * t - 2;
            return (u * u * ((backInOut + 1) * u + backInOut) + 2) / 2;
        }
        case Ease::OutBounce: {
            constexpr float n = 7.5625f;
            constexpr float d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}

// ---- handle ----

std::shared_ptr<TweenState> Tween::Live() const {
    auto state = state_.lock();
    return state && IsLive(*state) ? state : nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto state = Live()) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (auto state = Live()) state->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto state = Live()) {
        state->loops = loops < 0 ? -1 : std::max(loops, 1);
        state->loopType = type;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto state = Live()) state->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnPause(std::function<void()> fn) const {
    if (auto state = Live()) state->onPause = std::move(fn);
    return *this;
}

void Tween::Pause() const {
    auto state = Live();  // held, so that the call-back may kill every tween
    if (!state || state->paused) return;
    state->paused = true;
    if (auto fn = state->onPause) fn();  // a copy: the call-back may replace itself
}

void Tween::Play() const {
    if (auto state = Live()) state->paused = false;
}

void Tween::Kill() const {
    if (auto state = Live()) state->killed = true;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto state = Live();
    return state && !state->paused;
}

// ---- engine ----

TweenEngine::~TweenEngine() = default;

Tween TweenEngine::Add(std::shared_ptr<TweenState> state) {
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenEngine::Advance(float dt) {
    ++advancing_;
    // Call-backs may add tweens (appended past count) or kill any (only flagged while we run).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> tween = tweens_[i];
        if (!tween->killed) Step(*tween, dt);
    }
    --advancing_;
    RemoveKilled();
}

void TweenEngine::Step(TweenState& tween, float dt) {
    if (!IsLive(tween)) {
        tween.killed = true;
        return;
    }
    if (tween.paused) return;
    double step = dt;
    if (!tween.started) {
        tween.delayElapsed += step;
        if (tween.delayElapsed < tween.delay) return;
        step = tween.delayElapsed - tween.delay;  // the part of this frame past the delay counts
        tween.from = tween.getter();
        tween.started = true;
    }
    tween.elapsed += step;

    // Finish every cycle this step has passed, carrying the overshoot into the next one.
    const double duration = tween.duration;
    while (tween.elapsed >= duration && (tween.loops < 0 || tween.cyclesDone + 1 < tween.loops)) {
        tween.elapsed -= duration;
        ++tween.cyclesDone;
        if (duration <= 0) break;  // a zero-length cycle: one per step
    }
    const bool finished =
        tween.loops >= 0 && tween.cyclesDone + 1 >= tween.loops && tween.elapsed >= duration;

    float progress = duration > 0 ? static_cast<float>(std::min(tween.elapsed / duration, 1.0)) : 1.0f;
    // A yoyo's odd cycles play the forward cycle backwards in time.
    if (tween.loopType == LoopType::Yoyo && tween.cyclesDone % 2 == 1) progress = 1 - progress;
    tween.setter(Mathf::Lerp(tween.from, tween.to, Tween::Evaluate(tween.ease, progress)));

    if (!finished || tween.killed) return;  // the setter may have killed it
    tween.killed = true;
    if (auto fn = std::move(tween.onComplete)) fn();
}

void TweenEngine::KillAll() {
    for (auto& tween : tweens_) tween->killed = true;
    RemoveKilled();
}

int TweenEngine::KillTweensOf(const Object* target) {
    if (!target) return 0;
    int killed = 0;
    for (auto& tween : tweens_) {
        if (tween->killed) continue;
        if (AliveTarget(*tween) == target || tween->owner.Get() == target) {
            tween->killed = true;
            ++killed;
        }
    }
    RemoveKilled();
    return killed;
}

int TweenEngine::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return IsLive(*t); }));
}

void TweenEngine::RemoveKilled() {
    if (advancing_ == 0)
        std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed; });
}
