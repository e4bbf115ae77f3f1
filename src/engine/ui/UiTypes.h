/*
 * Declares the one call that registers the UI's component types.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace QFN
