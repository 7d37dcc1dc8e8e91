// The engine's audio component types, by the names templates and scenes use.
#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}
