#pragma once

#include "engine/runtime/TypeInfo.h"

/// Reaches the described members of a registered class by name. Each throws when there is no such member.
namespace QFN::ReflectionExtensions {

/// Answers the method's result; null if it has none.
Data Invoke(Object& object, std::string_view methodName, const Data::List& args = {});
[[nodiscard]] Data Get(const Object& object, std::string_view memberName);
void Set(Object& object, const Data& value, std::string_view memberName);

}  // namespace QFN::ReflectionExtensions
