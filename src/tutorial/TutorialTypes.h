/*
 * Declares the single call that registers the tutorial's types.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterTutorialTypes(TypeRegistry& registry);

}  // namespace QFN
