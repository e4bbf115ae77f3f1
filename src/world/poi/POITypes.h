#pragma once

namespace QFN {

class TypeRegistry;

/// The components of the point-of-interest screens.
void RegisterPOITypes(TypeRegistry& registry);

}  // namespace QFN
