#pragma once

namespace QFN {

class TypeRegistry;

/// The passport's components that the map's registration does not list.
void RegisterPassportTypes(TypeRegistry& registry);

}  // namespace QFN
