/*
 * Derives world placement from local position, rotation and scale, and edits the parent and
 * sibling order. Setters change local values and mark the cached map stale along with those below
 * it; WorldMatrix rebuilds on demand, parents first. World setters convert to local values through
 * the parent and then use the local setters. Points go through the affine map, while world
 * rotation and scale are gathered separately by walking up the parents.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// Scales first, then rotates, then moves: at 90 degrees with scale (2, 1), the point (1, 0) lands
// at (0, 2) plus the position.
Transform::Affine Transform::LocalMatrix(Vector3 position, float degrees, Vector3 scale) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.sz = scale.z;
    m.tz = position.z;
    return m;
}

Vector3 Transform::Affine::Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
}

// The result applies local first and this map second, so a parent's map stands on the left.
Transform::Affine Transform::Affine::Then(const Affine& local) const {  // this * local
    Affine r;
    r.a = a * local.a + c * local.b;
    r.b = b * local.a + d * local.b;
    r.c = a * local.c + c * local.d;
    r.d = b * local.c + d * local.d;
    r.tx = a * local.tx + c * local.ty + tx;
    r.ty = b * local.tx + d * local.ty + ty;
    r.sz = sz * local.sz;
    r.tz = sz * local.tz + tz;
    return r;
}

Vector3 Transform::Affine::InverseApply(Vector3 p) const {
    const float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse; a default vector is returned instead of
    // dividing by zero.
    if (det == 0 || sz == 0) return {};
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, (p.z - tz) / sz};
}

const Transform::Affine& Transform::WorldMatrix() const {
    if (worldStale_) {
        const Affine local = LocalMatrix(localPosition_, localRotation_, localScale_);
        // The recursive call freshens the parent's map first, which keeps the rule that a stale
        // map has no fresh map below it.
        world_ = parent_ ? parent_->transform().WorldMatrix().Then(local) : local;
        worldStale_ = false;
    }
    return world_;
}

uint64_t Transform::changeCount() const {
    // MarkWorldStale does nothing on a map that is already stale, so without this rebuild a later
    // change would leave the count alone.
    WorldMatrix();  // fresh, so that the next change counts
    return changeCount_;
}

Transform::Affine Transform::ParentMatrix() const { return parent_ ? parent_->transform().WorldMatrix() : Affine{}; }

void Transform::MarkSubtreeStale() {
    // Counted on every change from fresh to stale: a map is fresh again only once it is rebuilt,
    // so a reader that rebuilt it and kept the count sees any later change as a new count.
    worldStale_ = true;
    ++changeCount_;
    ++changesEverywhere_;
    // A child that is already stale has a stale subtree, so the walk can stop there.
    for (GameObject* child : children_)
        if (!child->transform_.worldStale_) child->transform_.MarkSubtreeStale();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transform().WorldMatrix().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) { SetLocalPosition(ParentMatrix().InverseApply(world)); }

float Transform::rotation() const {
    float r = localRotation_;
    // A plain sum, not wrapped to a full turn: 270 under a parent at 180 gives 450.
    for (GameObject* p = parent_; p; p = p->transform().parent_) r += p->transform().localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->transform().rotation() : 0.0f));
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplied axis by axis, ignoring rotation: 3 under a parent scale of 2 gives 6.
    for (GameObject* p = parent_; p; p = p->transform().parent_) s = s.Scaled(p->transform().localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldMatrix().Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldMatrix().InverseApply(world); }

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent also catches an object being parented to itself; either way
    // the call changes nothing.
    for (GameObject* p = newParent; p; p = p->transform().parent_)
        if (p == &owner_) return;  // would make a cycle
    World& world = World::Current();
    const bool wasActive = owner_.activeInHierarchy();
    // World values must be read before parent_ changes, as they are derived from the old parent
    // chain.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Removal comes before parent_ changes and insertion after it, so that each works on the right
    // sibling list; the object ends up last among its new siblings.
    std::erase(world.SiblingsOf(&owner_), &owner_);
    parent_ = newParent;
    world.SiblingsOf(&owner_).push_back(&owner_);
    ++world.hierarchyVersion_;
    // Called directly rather than through MarkWorldStale, so the change of parent is counted even
    // if the map was stale.
    MarkSubtreeStale();
    owner_.RefreshActiveInHierarchy();
    if (newParent) owner_.dontDestroyOnLoad_ = false;  // only roots survive scene loads

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->transform().lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the parent's
        // scale is 0, the world value is kept as the local one.
        auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Compared with the state from before the move, so activation is propagated only if the new
    // parent changed it.
    const bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) owner_.PropagateActive(nowActive);
}

GameObject* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

GameObject* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        // Among children of the same name the first in sibling order wins, passing over those
        // awaiting destruction.
        for (GameObject* child : at->children_)
            if (child->name() == part && !child->destroyPending()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = &next->transform();
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this transform and finds nothing.
    return at == this ? nullptr : &at->owner_;
}

int Transform::GetSiblingIndex() const {
    auto& siblings = World::Current().SiblingsOf(&owner_);
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = World::Current().SiblingsOf(&owner_);
    // Taken out first, so the index counts positions among the others: moving A to 1 in A, B, C
    // gives B, A, C.
    std::erase(siblings, &owner_);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, &owner_);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
