// Keeps a board's outline for the board's life: read from the scene the first time it is asked
// for, once the board is loaded, and handed to whatever needs it (cell placement, the change ball,
// the checks and the bots). A board loaded again is a new keeper and reads its own. The board
// controller is one; a board without a controller (a test board) names one on its root.
#pragma once

#include <optional>

#include "gameplay/BoardOutline.h"
#include "platform/core/Component.h"

class GameObject;

class BoardOutlineKeeper : public Component {
public:
    /// The keeper of the board that part belongs to: the nearest one on part or up its parents.
    /// None outside a board.
    static BoardOutlineKeeper* Of(const GameObject* part);
    /// A copy of the outline of the board that part belongs to; empty outside a board.
    static BoardOutline OutlineOf(const GameObject* part);

    /// The board's outline, read on the first call.
    const BoardOutline& Outline();

private:
    std::optional<BoardOutline> outline_;
};
