/*
 * Turns a flat coordinate list into a chain of points, and the chain into segment shapes in the
 * body's space. ReadFields and SetPoints both replace the whole chain, but only SetPoints calls
 * Refresh itself. BuildShapes leaves the stored points unchanged.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void EdgeCollider2D::ReadFields(const FieldReader& f) {
    Collider2D::ReadFields(f);
    std::vector<float> flat;
    if (!f.Has("points")) return;
    f.Read("points", flat);
    if (flat.size() % 2 != 0)
        throw AssetError(
            "EdgeCollider2D: field 'points' must hold pairs of coordinates [x0, y0, x1, y1, ...]");
    points_.clear();
    for (size_t i = 0; i + 1 < flat.size(); i += 2) points_.push_back({flat[i], flat[i + 1]});
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Refresh();
}

void EdgeCollider2D::BuildShapes(const Frame& frame, std::vector<Shape>& out) const {
    // Points closer than the minimum to the previous kept one would make degenerate segments.
    std::vector<Vector2> kept;
    for (Vector2 p : points_) {
        const Vector2 q = frame.ToBody(p + offset());
        // A non-finite point is left out, and its neighbours are then joined directly.
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        if (!kept.empty() && (q - kept.back()).Length() < kMinShapeSize) continue;
        kept.push_back(q);
    }
    // Four kept points give three segments, each starting where the last ended; fewer than two
    // give none.
    for (size_t i = 1; i < kept.size(); ++i) {
        Shape s;
        s.kind = Shape::Kind::Segment;
        s.a = kept[i - 1];
        s.b = kept[i];
        out.push_back(s);
    }
}
