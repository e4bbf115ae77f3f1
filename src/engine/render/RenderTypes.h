/*
 * Declares the call that adds the render components to a type registry.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace QFN
