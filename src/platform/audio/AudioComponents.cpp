// The engine's audio component types, by the names templates and scenes use.
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}
