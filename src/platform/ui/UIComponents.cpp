// The UI toolkit's interactive component types, by the names templates and scenes use.
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"

void RegisterUIComponents() { ComponentRegistry::Register<Button>("Button"); }
