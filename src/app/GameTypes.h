#pragma once

namespace QFN {

class TypeRegistry;

/// Adds every class that the game's content may name, one function for each folder.
void RegisterGameTypes(TypeRegistry& registry);

}  // namespace QFN
