#pragma once

namespace QFN {

class TypeRegistry;

/// The views of the mascot's coin stealing and of the social pop-ups beside it.
void RegisterSocialViewTypes(TypeRegistry& registry);

}  // namespace QFN
