#include "framework/GameSession.h"

#include <cassert>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

GameSession::GameSession() : previous_(current_), installed_(true) { current_ = this; }

GameSession::GameSession(StandInTag) {}

GameSession::~GameSession() {
    // The game's objects go with the outermost session, first: their destroy steps still reach
    // the state they used (a listener leaving the hub, a pool forgetting its objects). The engine
    // may run on, empty. A session made inside another leaves the scene to the outer one.
    if (installed_ && !previous_ && World::HasCurrent()) World::Current().DestroyAllObjects();
    // Newest first; a value's destructor may still reach the session, even make another value.
    while (!made_.empty()) {
        const std::size_t index = made_.back();
        made_.pop_back();
        Value dying = std::move(values_[index]);
        dying.reset();
    }
    if (!installed_) return;
    assert(current_ == this && "game sessions end in the reverse order of their making");
    current_ = previous_;
}

GameSession& GameSession::StandIn() {
    Debug::LogError("GameSession: no game session is running; a stand-in one is used");
    static GameSession standIn{StandInTag{}};
    return standIn;
}
