/*
 * Declares the call that registers the app, debug and editor classes.
 */
#pragma once

namespace QFN {

// Declared, not included: a reference needs no full definition.
class TypeRegistry;

void RegisterAppTypes(TypeRegistry& registry);

}  // namespace QFN
