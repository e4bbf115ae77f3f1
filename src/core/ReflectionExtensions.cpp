/*
 * Finds a class's members by name through the type description that Instance::Of gives for an
 * object. Get and Set share FieldOf, while Invoke looks among the methods; a failed lookup ends in
 * std::invalid_argument.
 */
#include "core/ReflectionExtensions.h"

#include "base/TypeName.h"

namespace QFN::ReflectionExtensions {
namespace {

const FieldInfo& FieldOf(const Object& object, std::string_view name) {
    const Instance instance = Instance::Of(object);
    // The instance is tested before its type is used, so an object with no description fails the
    // same way as an unknown name.
    if (const FieldInfo* field = instance ? instance.type->FindField(name) : nullptr) return *field;
    throw std::invalid_argument(
        fmt::format("Can't find member with name {} is type {}", name, TypeName(typeid(object))));
}

}  // namespace

Data Invoke(Object& object, std::string_view methodName, const Data::List& args) {
    const Instance instance = Instance::Of(object);
    if (const MethodInfo* method = instance ? instance.type->FindMethod(methodName) : nullptr)
        return method->Call(instance.object, args);
    throw std::invalid_argument(
        fmt::format("Can't find method with name {} is type {}", methodName, TypeName(typeid(object))));
}

Data Get(const Object& object, std::string_view memberName) {
    // FieldOf has already thrown if the instance is empty, so its object is used here without
    // another test.
    return FieldOf(object, memberName).Get(Instance::Of(object).object);
}

void Set(Object& object, const Data& value, std::string_view memberName) {
    FieldOf(object, memberName).Read(Instance::Of(object).object, value);
}

}  // namespace QFN::ReflectionExtensions
