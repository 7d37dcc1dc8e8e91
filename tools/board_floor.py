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
# A post's ridge sits this far right of its middle. A ball let go straight above a ridge would
# balance on it for ever, and a post's middle is where balls are let go: the middle of the screen
# is one, and so is the middle a bot aims at.
RIDGE_OFFSET = 0.0123
WALL_INNER_X = 3.0  # the side walls' inner faces
BLOCK_OUTER_X = 5.0  # the solid behind the walls reaches this far out
BLOCK_THICKNESS = 1.6  # far deeper than a cell's centre can start inside the floor

# How the floor is drawn: a glass post (Sprites/Board/peg) on each part of the floor, its top 0.02
# above the corners, and a dark well (Sprites/Board/gap) in each gap, behind the balls.
PEG_SIZE = (0.32, 0.6)
PEG_TOP = 0.02
WELL_SIZE = (0.8, 0.6)
WELL_SORTING_ORDER = -1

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


def slab(name, top_from, top_to, parent_at):
    """A slab of floor whose top face runs from top_from to top_to (left to right), as a block
    BLOCK_THICKNESS thick under that face, placed in a parent at parent_at. Its look is the parent's."""
    degrees = math.degrees(math.atan2(top_to[1] - top_from[1], top_to[0] - top_from[0]))
    top_mid = ((top_from[0] + top_to[0]) / 2, (top_from[1] + top_to[1]) / 2)
    length = math.hypot(top_to[0] - top_from[0], top_to[1] - top_from[1])
    return {
        "name": name,
        "position": [rounded(top_mid[0] - parent_at[0]), rounded(top_mid[1] - parent_at[1]), 0],
        "rotation": rounded(degrees),
        "components": [{"type": "BoxCollider2D", "offset": [0, -BLOCK_THICKNESS / 2],
                        "size": [rounded(length), BLOCK_THICKNESS]}],
    }


def sprite(name, size, order):
    return {"type": "SpriteRenderer", "sprite": f"Sprites/Board/{name}", "size": list(size), "sortingOrder": order}


def peg(name, x, slabs):
    """A post of the floor drawn at x (its top at the gaps' corners), made of the slabs given as
    (name, top_from, top_to)."""
    at = (x, CORNER_Y + PEG_TOP - PEG_SIZE[1] / 2)
    return {"name": name, "position": [rounded(at[0]), rounded(at[1]), 0],
            "components": [sprite("peg", PEG_SIZE, SORTING_ORDER)],
            "children": [slab(n, a, b, at) for n, a, b in slabs]}


def floor_y(x_from_corner):
    """The floor's top at a horizontal distance from the nearest gap corner."""
    return CORNER_Y + x_from_corner * math.tan(math.radians(SLOPE_DEGREES))


def lip(name, corner, inwards, parent_at):
    """A lip whose inner top corner is the gap's corner; inwards is +1 for the left lip."""
    degrees = LIP_LEAN_DEGREES * inwards
    half = (LIP_SIZE[0] / 2, LIP_SIZE[1] / 2)
    inner_top = rotate((half[0] * inwards, half[1]), degrees)
    centre = (corner[0] - inner_top[0] - parent_at[0], corner[1] - inner_top[1] - parent_at[1])
    return {"name": name, "position": [rounded(centre[0]), rounded(centre[1]), 0], "rotation": rounded(degrees),
            "components": [{"type": "BoxCollider2D", "size": list(LIP_SIZE)}]}


def gap(index, middle):
    """A gap: the dark well seen through it, and its two lips."""
    at = (middle, CORNER_Y - WELL_SIZE[1] / 2)
    left = (middle - GAP_HALF_WIDTH, CORNER_Y)
    right = (middle + GAP_HALF_WIDTH, CORNER_Y)
    return {"name": f"Gap_{index}", "position": [rounded(at[0]), rounded(at[1]), 0],
            "components": [sprite("gap", WELL_SIZE, WELL_SORTING_ORDER)],
            "children": [lip("GapLeft", left, 1, at), lip("GapRight", right, -1, at)]}


def floor():
    # By each wall a short slab falls from under the wall to the outermost gap's corner; its post is
    # drawn at the wall's inner face, half under the wall. Between two gaps a post of two slabs
    # rising to a ridge about halfway between the corners.
    first, last = GAPS[0] - GAP_HALF_WIDTH, GAPS[-1] + GAP_HALF_WIDTH
    children = [peg("FloorLeft", -WALL_INNER_X,
                    [("Slab", (-BLOCK_OUTER_X, floor_y(first + BLOCK_OUTER_X)), (first, CORNER_Y))])]
    for i, (a, b) in enumerate(zip(GAPS, GAPS[1:]), start=1):
        left, right = a + GAP_HALF_WIDTH, b - GAP_HALF_WIDTH
        ridge = ((left + right) / 2 + RIDGE_OFFSET, floor_y((right - left) / 2))
        children.append(peg(f"Bar_{i}", (left + right) / 2, [("SlabLeft", (left, CORNER_Y), ridge),
                                                   ("SlabRight", ridge, (right, CORNER_Y))]))
    children.append(peg("FloorRight", WALL_INNER_X,
                        [("Slab", (last, CORNER_Y), (BLOCK_OUTER_X, floor_y(BLOCK_OUTER_X - last)))]))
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
