/*
 * Declares the single entry point that registers the effect types.
 */
#pragma once

namespace QFN {
class TypeRegistry;
}

namespace QFN::Match3 {

void RegisterEffectTypes(TypeRegistry& registry);

}  // namespace QFN::Match3
