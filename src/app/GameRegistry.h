// The game's component types, made known to the template loader by name, and the ad layer's
// connection to the board's power-up buttons.
#pragma once

void RegisterGameComponents();
