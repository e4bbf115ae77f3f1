#pragma once

#include <span>

#include "base/Data.h"
#include "engine/runtime/TypeBuilder.h"
#include "expressions/Operations.h"

namespace QFN::Expr {

QFN_ENUM(BoundType, uint8_t, Void, Int32, Int64, Single, Double, Boolean, String);

/// Something that an expression can call, with up to two parameters.
struct BoundFunction {
    /// The result's type, then each parameter's.
    std::vector<BoundType> signature;
    std::function<Data(std::span<const Data>)> invoke;
};

/// An object as seen through a type with a `Describe`, whose methods become `prefix:Name(…)` and whose fields and
/// properties become `prefix.Name`. A call fails if the object is null, or gone.
struct BoundObject {
    BoundObject() = default;
    template <Detail::Described T>
    BoundObject(T* instance) : object(instance), type(&TypeOf<T>()), life(instance) {}

    void* object = nullptr;
    const TypeInfo* type = nullptr;
    Owner life;
};

/// The names that expressions can call. Owned by the evaluator.
class BoundFunctions {
public:
    /// Members of other types than BoundType's are passed over.
    void RegisterObject(std::string_view identifierPrefix, const BoundObject& instance, bool logErrorOnOverride);
    /// Replaces the function of the same signature, and otherwise adds an overload.
    void RegisterExternalFunction(const std::string& identifier, BoundFunction function, bool logErrorOnOverride);

    [[nodiscard]] bool Contains(std::string_view identifier) const { return _overloads.contains(identifier); }

    /// The arguments are in written order, and are evaluated last to first. Throws ExpressionError. A traced call
    /// writes a line each time it is made.
    [[nodiscard]] Operation CompileCall(std::string_view identifier, std::vector<Operation> arguments,
                                        bool traced = false) const;

private:
    [[nodiscard]] const BoundFunction& Choose(std::string_view identifier, std::span<const Operation> arguments) const;

    OrderedMap<std::string, std::vector<BoundFunction>> _overloads;
};

}  // namespace QFN::Expr
