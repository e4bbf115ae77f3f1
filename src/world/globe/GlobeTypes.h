/*
 * Declares the globe's registration call, with TypeRegistry merely forward-declared.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterGlobeTypes(TypeRegistry& registry);

}  // namespace QFN
