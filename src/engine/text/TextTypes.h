/*
 * Declares the registration call, for which a forward-declared registry is enough.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterTextTypes(TypeRegistry& registry);

}  // namespace QFN
