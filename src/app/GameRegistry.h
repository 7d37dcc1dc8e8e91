// The game's component types, made known to the template loader by name.
#pragma once

void RegisterGameComponents();
