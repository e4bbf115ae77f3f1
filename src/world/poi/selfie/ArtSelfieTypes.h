/*
 * Declares the single entry point for registering the art selfie's types.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterArtSelfieTypes(TypeRegistry& registry);

}  // namespace QFN
