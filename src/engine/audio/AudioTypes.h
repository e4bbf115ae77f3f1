/*
 * Declares the audio types' registration without including their own headers.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace QFN
