/*
 * Turns the scene's box colliders into world-space quads and gap corners once, in Read, then
 * answers questions about points and balls from that snapshot alone. Point queries rest on two
 * tests: Contains, for lying in a quad, and RayMeets, for a ray crossing its edges. Ball queries
 * work on the line between a gap's two corners. Colliders that move after Read are not followed.
 */
#include "gameplay/BoardOutline.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gameplay/DestoryBall.h"
#include "gameplay/Hole.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
// Positive when b points counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// A lip leans into its gap, so its highest corner is the one at the gap's top corner.
std::optional<Vector2> TopCorner(const GameObject* lip) {
    const BoxCollider2D* box = lip ? lip->GetComponent<BoxCollider2D>() : nullptr;
    if (!box) return std::nullopt;
    const Vector2 half = box->size() * 0.5f, at = box->offset();
    std::optional<Vector2> top;
    for (const Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{half.x, half.y},
                                 Vector2{-half.x, half.y}}) {
        // Corners are compared after the transform, since a lip's rotation decides which one ends
        // up highest.
        const Vector2 world = lip->transform().TransformPoint(Vector3(at + corner)).xy();
        if (!top || world.y > top->y) top = world;
    }
    return top;
}
}  // namespace

bool BoardOutline::Gap::CoveredBy(Vector2 centre, float radius) const {
    // Within this much of the line the ball rests on a corner (or a corner and a wall) and leaves no
    // room for the smallest ball to slip past it.
    constexpr float kResting = 0.05f;
    // This also keeps the division below from meeting a zero width.
    if (centre.x <= left.x || centre.x >= right.x) return false;
    const float t = (centre.x - left.x) / (right.x - left.x);
    // The line's height is interpolated at the ball's x. With corners (-1, 0) and (1, 0) and
    // radius 0.5, the ball covers the gap while its centre is below 0.55.
    return centre.y - radius < left.y + (right.y - left.y) * t + kResting;
}

BoardOutline BoardOutline::Read() {
    BoardOutline outline;
    std::vector<const GameObject*> lefts;  // the left lips, one a gap
    for (const BoxCollider2D* box : FindObjectsOfType<BoxCollider2D>()) {
        const GameObject& object = box->gameObject();
        // Lips are noted before the filters below, so one whose collider is no solid part still
        // marks its gap.
        if (object.name() == "GapLeft") lefts.push_back(&object);
        // The removal colliders stand outside the board to catch what has left it.
        if (!box->enabled() || box->attachedRigidbody() || object.GetComponent<DestoryBall>()) continue;
        const bool hole = object.GetComponent<Hole>() != nullptr;
        // Keeps solid boxes without a Hole and trigger boxes with one; other triggers bound
        // nothing.
        if (box->isTrigger() != hole) continue;
        const Vector2 half = box->size() * 0.5f, at = box->offset();
        const Vector2 corners[4] = {
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        Quad quad;
        for (int i = 0; i < 4; ++i)
            quad[i] = object.transform().TransformPoint(Vector3(at + corners[i])).xy();
        (hole ? outline.holes_ : outline.solids_).push_back(quad);
    }
    for (const GameObject* lip : lefts) {
        const GameObject* parent = lip->transform().parent();
        const std::optional<Vector2> left = TopCorner(lip);
        const std::optional<Vector2> right = TopCorner(parent ? parent->transform().Find("GapRight") : nullptr);
        // A gap needs both lips with a box; a lone lip is dropped.
        if (left && right) outline.gaps_.push_back({*left, *right});
    }
    std::sort(outline.gaps_.begin(), outline.gaps_.end(),
              [](const Gap& a, const Gap& b) { return a.middle() < b.middle(); });
    return outline;
}

bool BoardOutline::Encloses(Vector2 point) const {
    // Needed first: from inside a wall, the rays below could meet that wall's own edges and pass.
    if (InSolid(point)) return false;
    return AnyMeets(solids_, point, {0, 1}) && AnyMeets(solids_, point, {-1, 0}) &&
           AnyMeets(solids_, point, {1, 0}) &&
           (AnyMeets(solids_, point, {0, -1}) || AnyMeets(holes_, point, {0, -1}));
}

bool BoardOutline::Gap::ReachedBy(Vector2 centre, float radius) const {
    const Vector2 mouth = right - left, from = centre - left;
    const float length2 = mouth.x * mouth.x + mouth.y * mouth.y;
    // Clamping picks the nearest point of the mouth itself, so a ball beside a corner is measured
    // to that corner.
    const float t = std::clamp((from.x * mouth.x + from.y * mouth.y) / length2, 0.0f, 1.0f);
    if ((from - mouth * t).Length() < radius) return true;
    // Corners run left to right, so a negative cross product means below: mouth (2, 0) and from
    // (1, -1) give -2. The width is extended by the radius.
    return Cross(mouth, from) < 0 && std::fabs(centre.x - middle()) < halfWidth() + radius;
}

// A ball exactly as wide as the gap counts as too large.
bool BoardOutline::InAGapTooNarrowFor(Vector2 centre, float radius) const {
    for (const Gap& gap : gaps_)
        if (2 * radius >= 2 * gap.halfWidth() && gap.ReachedBy(centre, radius)) return true;
    return false;
}

bool BoardOutline::InChannel(Vector2 point) const {
    const Gap* nearest = nullptr;
    for (const Gap& gap : gaps_)
        if (!nearest || std::fabs(point.x - gap.middle()) < std::fabs(point.x - nearest->middle())) nearest = &gap;
    // The lower corner decides when the two differ in height; with no gaps the answer is false.
    return nearest && point.y < std::min(nearest->left.y, nearest->right.y) && Encloses(point);
}

bool BoardOutline::InSolid(Vector2 point) const {
    for (const Quad& solid : solids_)
        if (Contains(solid, point)) return true;
    return false;
}

bool BoardOutline::WayIsOpen(Vector2 from, Vector2 to) const {
    constexpr float kStep = 0.05f;
    // Which solids the way starts in, kept for the next call.
    std::vector<char>& atStart = atStartScratch_;
    atStart.resize(solids_.size());
    for (size_t s = 0; s < solids_.size(); ++s) atStart[s] = Contains(solids_[s], from);
    const Vector2 way = to - from;
    // Rounded up so no step exceeds kStep: a way of 0.12 takes 3 steps of 0.04. At least one step
    // means a zero-length way still tests its end.
    const int steps = std::max(1, static_cast<int>(std::ceil(way.Length() / kStep)));
    for (int i = 1; i <= steps; ++i) {
        const Vector2 point = from + way * (static_cast<float>(i) / static_cast<float>(steps));
        // Solids holding the start are ignored until the last step, so the way may leave them but
        // not end in them.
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
    // A point on an edge gives zero, sets neither flag there and so counts as inside.
    return !(left && right);
}

// Solves point + direction * along = a + edge * onEdge. From (0, 0) upwards to the edge (-1,
// 2)-(1, 2), the denominator is -2, along is 2 and onEdge is 0.5: a hit.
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
