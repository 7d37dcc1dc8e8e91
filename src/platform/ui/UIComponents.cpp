// The UI toolkit's interactive component types, by the names templates and scenes use.
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Button.h"

void RegisterUIComponents() { ComponentRegistry::Register<Button>("Button"); }
