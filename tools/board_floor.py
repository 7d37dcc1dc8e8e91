#!/usr/bin/env python3
"""Writes the floor of the board (its slabs, the gaps' lips and the hole's triggers) into the board's
template, assets/Prefabs/WordScenePrefab/WordScene_0.json, from a few numbers: where the gaps are,
how wide, how the floor between them slopes. LAYOUT.md beside the template says why each number is
what it is. Run it after changing a number here:

    tools/board_floor.py [--gaps X,X,...] [--half-width W] [TEMPLATE]

(The options try another floor without editing the numbers below.)

Only the "Floor" and "Hole" objects of the template are replaced; everything else is kept as it is.
"""
import argparse
import json
import math
from pathlib import Path

# The gaps: their middles, and the half width between a gap's two top corners.
GAPS = [-2.5, -1.5, -0.5, 0.5, 1.5, 2.5]
GAP_HALF_WIDTH = 0.39
CORNER_Y = -4.0  # every gap's two top corners are at this height
SLOPE_DEGREES = 5.0  # the floor falls this much towards each gap
WALL_INNER_X = 3.0  # the side walls' inner faces
WALL_OUTER_X = 3.2  # the drawn walls' outer edges: the drawn floor reaches in under them
BLOCK_OUTER_X = 5.0  # the solid behind the walls reaches this far out

SLAB_DRAWN_THICKNESS = 0.3
BLOCK_THICKNESS = 1.6  # far deeper than a cell's centre can start inside the floor

# The lips in the top of each gap's channel: boxes leaning inwards from the gap's top corners.
LIP_SIZE = (0.2, 0.45)
LIP_LEAN_DEGREES = 6.0

# One trigger of the hole under each gap's channel, below the floor's blocks.
HOLE_Y = -6.0
HOLE_SIZE = (1.1, 0.3)

SORTING_ORDER = 1


def rounded(v):
    return round(v, 4) + 0.0  # never -0.0


def rotate(v, degrees):
    a = math.radians(degrees)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def slab(name, top_from, top_to, drawn_from=None, drawn_to=None):
    """A slab of floor whose top face runs from top_from to top_to (left to right): the sprite,
    SLAB_DRAWN_THICKNESS thick, drawn between drawn_from and drawn_to on that face (default: all of
    it), and a block BLOCK_THICKNESS thick under the whole face."""
    drawn_from = drawn_from or top_from
    drawn_to = drawn_to or top_to
    degrees = math.degrees(math.atan2(top_to[1] - top_from[1], top_to[0] - top_from[0]))
    down = rotate((0, -1), degrees)

    def along(p, q):
        return math.hypot(q[0] - p[0], q[1] - p[1])

    drawn_mid = ((drawn_from[0] + drawn_to[0]) / 2, (drawn_from[1] + drawn_to[1]) / 2)
    position = (drawn_mid[0] + down[0] * SLAB_DRAWN_THICKNESS / 2, drawn_mid[1] + down[1] * SLAB_DRAWN_THICKNESS / 2)
    top_mid = ((top_from[0] + top_to[0]) / 2, (top_from[1] + top_to[1]) / 2)
    block_mid = (top_mid[0] + down[0] * BLOCK_THICKNESS / 2, top_mid[1] + down[1] * BLOCK_THICKNESS / 2)
    offset = rotate((block_mid[0] - position[0], block_mid[1] - position[1]), -degrees)
    return {
        "name": name,
        "position": [rounded(position[0]), rounded(position[1]), 0],
        "rotation": rounded(degrees),
        "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Board/floor",
             "size": [rounded(along(drawn_from, drawn_to)), SLAB_DRAWN_THICKNESS], "sortingOrder": SORTING_ORDER},
            {"type": "BoxCollider2D", "offset": [rounded(offset[0]), rounded(offset[1])],
             "size": [rounded(along(top_from, top_to)), BLOCK_THICKNESS]},
        ],
    }


def floor_y(x_from_corner):
    """The floor's top at a horizontal distance from the nearest gap corner."""
    return CORNER_Y + x_from_corner * math.tan(math.radians(SLOPE_DEGREES))


def lip(name, corner, inwards):
    """A lip whose inner top corner is the gap's corner; inwards is +1 for the left lip."""
    degrees = LIP_LEAN_DEGREES * inwards
    half = (LIP_SIZE[0] / 2, LIP_SIZE[1] / 2)
    inner_top = rotate((half[0] * inwards, half[1]), degrees)
    centre = (corner[0] - inner_top[0], corner[1] - inner_top[1])
    return {"name": name, "position": [rounded(centre[0]), rounded(centre[1]), 0], "rotation": rounded(degrees),
            "components": [{"type": "BoxCollider2D", "size": list(LIP_SIZE)}]}


def gap(index, middle):
    left = (middle - GAP_HALF_WIDTH, CORNER_Y)
    right = (middle + GAP_HALF_WIDTH, CORNER_Y)
    children = [lip("GapLeft", (left[0] - middle, 0), 1), lip("GapRight", (right[0] - middle, 0), -1)]
    return {"name": f"Gap_{index}", "position": [rounded(middle), CORNER_Y, 0], "children": children}


def floor():
    children = []
    # By each wall a short slab falls from under the wall to the outermost gap's corner.
    first, last = GAPS[0] - GAP_HALF_WIDTH, GAPS[-1] + GAP_HALF_WIDTH
    children.append(slab("FloorLeft", (-BLOCK_OUTER_X, floor_y(first + BLOCK_OUTER_X)), (first, CORNER_Y),
                         drawn_from=(-WALL_OUTER_X, floor_y(first + WALL_OUTER_X))))
    # Between two gaps a bar: two slabs rising to a ridge halfway between the corners.
    for i, (a, b) in enumerate(zip(GAPS, GAPS[1:]), start=1):
        left, right = a + GAP_HALF_WIDTH, b - GAP_HALF_WIDTH
        ridge = ((left + right) / 2, floor_y((right - left) / 2))
        children.append({"name": f"Bar_{i}", "children": [
            slab("SlabLeft", (left, CORNER_Y), ridge), slab("SlabRight", ridge, (right, CORNER_Y))]})
    children.append(slab("FloorRight", (last, CORNER_Y), (BLOCK_OUTER_X, floor_y(BLOCK_OUTER_X - last)),
                         drawn_to=(WALL_OUTER_X, floor_y(WALL_OUTER_X - last))))
    children += [gap(i, x) for i, x in enumerate(GAPS, start=1)]
    return {"name": "Floor", "children": children}


def hole():
    boxes = [{"type": "BoxCollider2D", "isTrigger": True, "offset": [rounded(x), 0], "size": list(HOLE_SIZE)}
             for x in GAPS]
    return {"name": "Hole", "position": [0, HOLE_Y, 0], "components": boxes + [{"type": "Hole"}]}


def compact(value, indent=0):
    """JSON in the template's own style: an object a line, small objects and lists inline."""
    inline = json.dumps(value, ensure_ascii=False)
    component = isinstance(value, dict) and "type" in value
    if component or len(inline) + indent <= 100 or not isinstance(value, (dict, list)):
        return inline
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + compact(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + compact(v, indent + 2) for k, v in value.items()) + \
        "\n" + " " * indent + "}"


def main():
    global GAPS, GAP_HALF_WIDTH, LIP_SIZE, SLOPE_DEGREES
    parser = argparse.ArgumentParser(description="Writes the board's floor into its template.")
    parser.add_argument("template", nargs="?", type=Path,
                        default=Path(__file__).resolve().parent.parent / "assets/Prefabs/WordScenePrefab/WordScene_0.json")
    parser.add_argument("--gaps", type=lambda text: [float(x) for x in text.split(",")], default=GAPS)
    parser.add_argument("--half-width", type=float, default=GAP_HALF_WIDTH)
    parser.add_argument("--lip-width", type=float, default=LIP_SIZE[0])
    parser.add_argument("--slope", type=float, default=SLOPE_DEGREES)
    args = parser.parse_args()
    GAPS, GAP_HALF_WIDTH, path = args.gaps, args.half_width, args.template
    LIP_SIZE, SLOPE_DEGREES = (args.lip_width, LIP_SIZE[1]), args.slope
    template = json.loads(path.read_text(encoding="utf-8"))
    replaced = {"Floor": floor(), "Hole": hole()}
    template["children"] = [replaced.get(child.get("name"), child) for child in template["children"]]
    path.write_text(compact(template) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
