/*
 * Declares the function that registers the map's types with a TypeRegistry.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterMapTypes(TypeRegistry& registry);

}  // namespace QFN
