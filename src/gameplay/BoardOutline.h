// The board's outline as its physics sees it, read from the loaded scene: the solid parts (the
// box colliders that are no trigger and sit on no rigid body: walls, floor blocks, the top wall;
// the removal colliders left out), the hole's triggers, and the gaps in the floor that lead down to
// them (each a pair of lips, "GapLeft" and "GapRight", under one parent). A division asks it where
// a cell may start and which way it may take there, the invariant checker whether a ball is still
// inside the board, and the bots and the play statistics where the gaps are.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"

class BoardOutline {
public:
    /// A gap in the floor: its two top corners, where the floor turns down into its channel.
    struct Gap {
        Vector2 left, right;

        float middle() const { return (left.x + right.x) * 0.5f; }
        float halfWidth() const { return (right.x - left.x) * 0.5f; }
        /// Whether a ball lies across the gap's mouth: its centre between the corners and its lowest
        /// point below the line through them, or resting on it.
        bool CoveredBy(Vector2 centre, float radius) const;
        /// Whether a ball reaches into the gap: it touches the line between the corners, or its centre
        /// is below that line (down the gap).
        bool ReachedBy(Vector2 centre, float radius) const;
    };

    /// The outline of the board in the loaded scenes; empty when they hold no solid part.
    static BoardOutline Read();

    bool empty() const { return solids_.empty(); }
    /// Inside the board: in no solid part, and a line from the point up, left and right meets a
    /// solid part, and one down meets a solid part or the hole. A point beyond a wall, above the
    /// top wall, under the floor or inside any of them is outside.
    bool Encloses(Vector2 point) const;
    /// In one of the solid parts (a ball pressed into a wall, which the physics pushes back out).
    bool InSolid(Vector2 point) const;
    /// True when the straight way between the points ends in no solid part and enters none on
    /// the way, tried every 0.05 (far thinner than any part of the board); a way that starts
    /// inside a solid part (a spot pressed into a wall) may leave it.
    bool WayIsOpen(Vector2 from, Vector2 to) const;
    /// The gaps in the floor, left to right.
    const std::vector<Gap>& gaps() const { return gaps_; }
    /// Down a gap: inside the board and below the corners of the nearest gap, on the way to the hole.
    bool InChannel(Vector2 point) const;
    /// Whether a ball too large to pass a gap would start in that gap or in its mouth, where a ball
    /// still growing to its size could sink through; a ball small enough for the gap never does.
    bool InAGapTooNarrowFor(Vector2 centre, float radius) const;

private:
    /// A box's four corners in world units, in order round the box.
    using Quad = std::array<Vector2, 4>;

    static bool Contains(const Quad& quad, Vector2 point);
    /// Whether the ray from the point along the direction meets the quad's edge.
    static bool RayMeets(const Quad& quad, Vector2 point, Vector2 direction);
    static bool AnyMeets(const std::vector<Quad>& quads, Vector2 point, Vector2 direction);

    std::vector<Quad> solids_;
    mutable std::vector<char> atStartScratch_;  ///< WayIsOpen's working memory
    std::vector<Quad> holes_;
    std::vector<Gap> gaps_;
};
