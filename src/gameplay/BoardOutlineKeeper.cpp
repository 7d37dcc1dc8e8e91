/*
 * Finds a board's keeper by climbing the parents, then reads its outline once on demand.
 */
#include "gameplay/BoardOutlineKeeper.h"

#include "platform/core/GameObject.h"

BoardOutlineKeeper* BoardOutlineKeeper::Of(const GameObject* part) {
    for (const GameObject* o = part; o; o = o->transform().parent())
        if (BoardOutlineKeeper* keeper = o->GetComponent<BoardOutlineKeeper>()) return keeper;
    return nullptr;
}

BoardOutline BoardOutlineKeeper::OutlineOf(const GameObject* part) {
    BoardOutlineKeeper* keeper = Of(part);
    return keeper ? keeper->Outline() : BoardOutline();
}

const BoardOutline& BoardOutlineKeeper::Outline() {
    // Never refreshed afterwards, so the board's colliders must be in place by the first call.
    if (!outline_) outline_ = BoardOutline::Read();
    return *outline_;
}
