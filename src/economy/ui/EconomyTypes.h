#pragma once

namespace QFN {

class TypeRegistry;

/// The components and data assets of the wallet display and the top bar.
void RegisterEconomyTypes(TypeRegistry& registry);

}  // namespace QFN
