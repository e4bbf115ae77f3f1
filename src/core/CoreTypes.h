/*
 * Declares the call that adds the core classes to a registry.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace QFN
