/*
 * Declares the call that adds the HUD's component types to a registry.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterHudTypes(TypeRegistry& registry);

}  // namespace QFN
