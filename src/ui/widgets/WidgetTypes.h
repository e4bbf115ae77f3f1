/*
 * Declares the call that adds the widget classes to a TypeRegistry.
 */
#pragma once

namespace QFN {

class TypeRegistry;

void RegisterWidgetTypes(TypeRegistry& registry);

}  // namespace QFN
