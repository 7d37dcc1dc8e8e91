// The engine's own component types, by the names templates and scenes use.
#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Each registration assigns a factory to its name in a map, so running this again replaces entries
// instead of duplicating them. Lookup compares names exactly, case included, so renaming one here
// breaks the assets that use it.
void RegisterPlatformComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    RegisterAudioComponents();
    RegisterUIComponents();
    RegisterPhysicsComponents();
}
