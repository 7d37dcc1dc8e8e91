// The engine's own component types, by the names templates and scenes use.
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/PhysicsWorld.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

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
