/*
 * Answers the static clock, screen and frame-rate calls from the current World, keeping no state
 * of its own.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

// Narrowing to float costs resolution: from 131072 seconds on, values are 1/64 s apart.
float Time::time() { return static_cast<float>(World::Current().time()); }
int64_t Time::frameCount() { return World::Current().frameCount(); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Current().frameRealtime()); }

int Screen::width() { return World::Current().screenWidth(); }
int Screen::height() { return World::Current().screenHeight(); }

void Application::SetTargetFrameRate(int rate) { World::Current().SetTargetFrameRate(rate); }
int Application::targetFrameRate() { return World::Current().targetFrameRate(); }
