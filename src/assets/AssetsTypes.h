/*
 * Declares the function that adds the asset types to a registry.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterAssetsTypes(TypeRegistry& registry);

}  // namespace QFN
