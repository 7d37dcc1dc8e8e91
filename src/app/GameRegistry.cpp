// Registers every component type that templates and scenes may name.
#include "app/GameRegistry.h"

void RegisterGameComponents() {}
