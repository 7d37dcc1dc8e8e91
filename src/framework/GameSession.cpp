#include "framework/GameSession.h"

#include <cassert>

#include "platform/core/Debug.h"

namespace {
GameSession* current = nullptr;
}  // namespace

GameSession::GameSession() : previous_(current), installed_(true) { current = this; }

GameSession::GameSession(StandInTag) {}

GameSession::~GameSession() {
    // Newest first; a value's destructor may still reach the session, even make another value.
    while (!made_.empty()) {
        const std::size_t index = made_.back();
        made_.pop_back();
        Value dying = std::move(values_[index]);
        dying.reset();
    }
    if (!installed_) return;
    assert(current == this && "game sessions end in the reverse order of their making");
    current = previous_;
}

GameSession* GameSession::Current() { return current; }

GameSession& GameSession::StandIn() {
    Debug::LogError("GameSession: no game session is running; a stand-in one is used");
    static GameSession standIn{StandInTag{}};
    return standIn;
}
