/*
 * Adds the audio source and the mixer to the type registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

void RegisterAudioTypes(TypeRegistry& registry) { registry.Add<AudioSource, AudioMixer>(); }

}  // namespace QFN
