// Where a scene object sits: local position, rotation about z and scale relative to its parent,
// the world transform derived from them, and the ordered list of children.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkWorldStale();
    }
    /// Rotation about the z axis in degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkWorldStale();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkWorldStale();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// The world scale: the product of the local scales up the hierarchy.
    Vector3 lossyScale() const;

    /// Grows whenever this transform's world placement may have changed (its own local values, or
    /// those of an ancestor, or its parent), so that a reader that kept it can tell whether to look
    /// again.
    uint64_t changeCount() const;
    /// Grows whenever any transform's count grows, so that a reader of many transforms can tell at
    /// once that none of them has changed.
    static uint64_t changeCountEverywhere() { return changesEverywhere_; }
    /// The count as it stands, without bringing the world map up to date as changeCount() does:
    /// for a reader that only compares it with a count it kept.
    uint64_t changeCountSoFar() const { return changeCount_; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject* parent() const { return parent_; }
    /// Re-parents (none = a root of the scene). With worldPositionStays the world position,
    /// rotation and scale are kept; otherwise the local values are.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    /// A descendant by relative path ("A/B/C"), inactive ones included; none if missing.
    GameObject* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class World;
    friend class GameObject;

    /// A 2D affine map with a separate z offset and z scale: enough for objects that rotate about z.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
        float sz = 1, tz = 0;

        Vector3 Apply(Vector3 p) const;
        Vector3 InverseApply(Vector3 p) const;
        Affine Then(const Affine& local) const;
    };

    static Affine LocalMatrix(Vector3 position, float degrees, Vector3 scale);
    /// The local-to-world map, rebuilt only after this transform or one above it changed.
    const Affine& WorldMatrix() const;
    Affine ParentMatrix() const;
    /// Marks this world map and every one below it for rebuilding. A stale map's subtree is stale
    /// already, because a map is only rebuilt after its parent's.
    void MarkWorldStale() {
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_ = Vector3::one();
    mutable Affine world_;
    mutable bool worldStale_ = true;
    uint64_t changeCount_ = 0;
    static inline uint64_t changesEverywhere_ = 0;
};
