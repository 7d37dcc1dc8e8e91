#include "gameplay/BoardOutline.h"

#include <algorithm>
#include <cmath>

#include "gameplay/DestoryBall.h"
#include "gameplay/Hole.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

BoardOutline BoardOutline::Read() {
    BoardOutline outline;
    for (const BoxCollider2D* box : FindObjectsOfType<BoxCollider2D>()) {
        const GameObject& object = box->gameObject();
        // The removal colliders stand outside the board to catch what has left it.
        if (!box->enabled() || box->attachedRigidbody() || object.GetComponent<DestoryBall>()) continue;
        const bool hole = object.GetComponent<Hole>() != nullptr;
        if (box->isTrigger() != hole) continue;
        const Vector2 half = box->size() * 0.5f, at = box->offset();
        const Vector2 corners[4] = {
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        Quad quad;
        for (int i = 0; i < 4; ++i)
            quad[i] = object.transform().TransformPoint(Vector3(at + corners[i])).xy();
        (hole ? outline.holes_ : outline.solids_).push_back(quad);
    }
    return outline;
}

bool BoardOutline::Encloses(Vector2 point) const {
    if (InSolid(point)) return false;
    return AnyMeets(solids_, point, {0, 1}) && AnyMeets(solids_, point, {-1, 0}) &&
           AnyMeets(solids_, point, {1, 0}) &&
           (AnyMeets(solids_, point, {0, -1}) || AnyMeets(holes_, point, {0, -1}));
}

bool BoardOutline::InSolid(Vector2 point) const {
    for (const Quad& solid : solids_)
        if (Contains(solid, point)) return true;
    return false;
}

bool BoardOutline::WayIsOpen(Vector2 from, Vector2 to) const {
    constexpr float kStep = 0.05f;
    std::vector<bool> atStart(solids_.size());
    for (size_t s = 0; s < solids_.size(); ++s) atStart[s] = Contains(solids_[s], from);
    const Vector2 way = to - from;
    const int steps = std::max(1, static_cast<int>(std::ceil(way.Length() / kStep)));
    for (int i = 1; i <= steps; ++i) {
        const Vector2 point = from + way * (static_cast<float>(i) / static_cast<float>(steps));
        for (size_t s = 0; s < solids_.size(); ++s)
            if ((i == steps || !atStart[s]) && Contains(solids_[s], point)) return false;
    }
    return true;
}

bool BoardOutline::Contains(const Quad& quad, Vector2 point) {
    // Inside a convex quad the point is on the same side of every edge (either winding).
    bool left = false, right = false;
    for (size_t i = 0; i < quad.size(); ++i) {
        const float side = Cross(quad[(i + 1) % quad.size()] - quad[i], point - quad[i]);
        left |= side > 0;
        right |= side < 0;
    }
    return !(left && right);
}

bool BoardOutline::RayMeets(const Quad& quad, Vector2 point, Vector2 direction) {
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vector2 a = quad[i], edge = quad[(i + 1) % quad.size()] - a;
        const float denominator = Cross(direction, edge);
        if (denominator == 0) continue;  // parallel to the edge
        const Vector2 w = a - point;
        const float along = Cross(w, edge) / denominator;        // distance along the ray
        const float onEdge = Cross(w, direction) / denominator;  // 0..1 between the edge's ends
        if (along >= 0 && onEdge >= 0 && onEdge <= 1) return true;
    }
    return false;
}

bool BoardOutline::AnyMeets(const std::vector<Quad>& quads, Vector2 point, Vector2 direction) {
    for (const Quad& quad : quads)
        if (RayMeets(quad, point, direction)) return true;
    return false;
}
