/*
 * Declares the registration function; a forward declaration suffices for its reference parameter.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterFrameworkTypes(TypeRegistry& registry);

}  // namespace QFN
