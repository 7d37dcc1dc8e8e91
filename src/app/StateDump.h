// One JSON Lines record of the running game, as the headless runner writes it: time, frame, game
// state, every ball, pools, panels, the UI under "Dialog" and the events since the last record.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/RunEvents.h"

class Engine;
class GameObject;

namespace StateDump {
/// The whole record for this moment, with the given events.
OrderedJson Build(Engine& engine, const std::vector<RunEvent>& events);
/// Only the panels member, to tell when a panel opened or closed.
OrderedJson Panels();
/// Where a tap would hit an object: its world position through the main camera, in screen
/// pixels with the origin at the top left. None without a main camera.
std::optional<Vector2> TapPoint(const GameObject& object);
}  // namespace StateDump
