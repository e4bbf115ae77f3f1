/*
 * Keeps the functions that expressions can call by name, and turns a call to one into an Operation
 * that can be run repeatedly. Registration stores a signature and an invoke callback per overload;
 * an object's members are wrapped as such callbacks too. CompileCall picks an overload with
 * Choose, checks the argument count and packs a copy of the function with its arguments into a
 * Call, which Returning wraps as a Function of the result's type. The argument types of a lone
 * overload are checked when the Call runs, so a wrong one compiles but throws on execution.
 */
#include "expressions/BoundFunctions.h"

#include "log/BDebug.h"

namespace QFN::Expr {
namespace {

constexpr size_t MaxParameters = 2;

// Maps C++ types, result first, to BoundType; the three string types all become String. One
// unsupported type, or more than two parameters, gives nullopt, and RegisterObject then passes the
// member over without an error.
std::optional<std::vector<BoundType>> TryGetSignature(std::span<const std::type_info* const> types) {
    static const OrderedMap<std::type_index, BoundType> Supported{
        {typeid(void), BoundType::Void},          {typeid(int32_t), BoundType::Int32},
        {typeid(int64_t), BoundType::Int64},      {typeid(float), BoundType::Single},
        {typeid(double), BoundType::Double},      {typeid(bool), BoundType::Boolean},
        {typeid(std::string), BoundType::String}, {typeid(std::string_view), BoundType::String},
        {typeid(String), BoundType::String}};
    if (types.size() > MaxParameters + 1) return std::nullopt;
    std::vector<BoundType> signature;
    for (const std::type_info* type : types) {
        if (!Supported.contains(*type)) return std::nullopt;
        signature.push_back(Supported.at(*type));
    }
    return signature;
}

BoundType ConvertTokenToType(const Operation& argument) {
    switch (KindOf(argument)) {
        case TokenType::intNum: return BoundType::Int32;
        case TokenType::floatNum: return BoundType::Single;
        case TokenType::boolean: return BoundType::Boolean;
        case TokenType::stringConst: return BoundType::String;
        default:
            throw ExpressionError("Not a value token can't be converted to type. Token: {}", NameOf(KindOf(argument)));
    }
}

// Lets a value widen but not narrow: Int32 fits Int64, Single and Double, and Single fits Double,
// but a Single is refused for an Int32.
bool CanTake(BoundType parameter, BoundType argument) {
    const bool isWider =
        parameter == BoundType::Int64 || parameter == BoundType::Single || parameter == BoundType::Double;
    return parameter == argument || (argument == BoundType::Int32 && isWider) ||
           (argument == BoundType::Single && parameter == BoundType::Double);
}

Data EvaluateFunc(const Operation& argument, BoundType parameter) {
    if (const BoundType type = ConvertTokenToType(argument); !CanTake(parameter, type)) {
        throw ExpressionError("A value of type {} cannot be passed as {}", type, parameter);
    }
    const auto evaluate = []<class T>(const Function<T>& function) {
        if constexpr (!std::is_void_v<T>) return Detail::ValueToData(function());
        // Stands for a void argument, which ConvertTokenToType has already refused; std::visit
        // still needs the case to compile and to return Data.
        return Data();
    };
    return std::visit(evaluate, argument);
}

template <bool Traced>
struct Call {
    Data operator()() const {
        if constexpr (!Traced) {
            if (arguments.empty()) return function.invoke({});
        }
        std::array<Data, MaxParameters> values;
        // Runs from the last argument to the first but stores each at its written place. With two,
        // arguments[1] is checked against signature[2], then arguments[0] against signature[1],
        // since signature[0] is the result. The array's size relies on the parameter limit kept at
        // registration.
        for (size_t i = arguments.size(); i-- > 0;) values[i] = EvaluateFunc(arguments[i], function.signature[i + 1]);
        if constexpr (Traced) {
            Log::Info("Eval: Call method 'Invoke' with ret type={} and args={}", function.signature.front(),
                      arguments.size());
        }
        return function.invoke(std::span(values).first(arguments.size()));
    }

    BoundFunction function;
    std::vector<Operation> arguments;
};

template <class T, bool Traced>
Function<T> Returning(Call<Traced> call) {
    return [call = std::move(call)] {
        if constexpr (std::is_void_v<T>) {
            call();
        } else {
            T result{};
            Detail::ReadValue(result, call(), nullptr);
            return result;
        }
    };
}

// Chooses the C++ result type while compiling. Functions with an Int64 or Double result can be
// registered, but compiling a call to one throws here.
template <bool Traced>
Operation Compiled(Call<Traced> call) {
    switch (const BoundType result = call.function.signature.front()) {
        case BoundType::Int32: return Returning<int32_t>(std::move(call));
        case BoundType::Single: return Returning<float>(std::move(call));
        case BoundType::Boolean: return Returning<bool>(std::move(call));
        case BoundType::String: return Returning<String>(std::move(call));
        case BoundType::Void: return Returning<void>(std::move(call));
        default: throw ExpressionError("Unexpected retType: {}", result);
    }
}

}  // namespace

void BoundFunctions::RegisterObject(std::string_view identifierPrefix, const BoundObject& instance,
                                    bool logErrorOnOverride) {
    if (identifierPrefix.empty())
        return BDebug::LogError(LogCat::Lua, "Identifier can't be empty for registered instance.");
    if (!instance.type) return;

    const auto bind = [&](char separator, const MemberInfo& member, std::span<const std::type_info* const> types,
                          auto call) {
        const auto signature = TryGetSignature(types);
        if (!signature) return;
        const std::string identifier = fmt::format("{}{}{}", identifierPrefix, separator, member.name);
        // Holds copies of the instance and the name because the callback outlives this function.
        // The object is a raw pointer, so its life is checked on each call before it is used.
        const auto invoke = [instance, identifier, call](std::span<const Data> arguments) {
            if (!instance.life.IsAlive()) throw ExpressionError("There is no object behind '{}'", identifier);
            return call(instance.object, arguments);
        };
        RegisterExternalFunction(identifier, {*signature, invoke}, logErrorOnOverride);
    };
    // Descriptions last as long as the program.
    for (const MethodInfo& method : instance.type->methods) {
        // One member that cannot be bound does not keep the others from being bound.
        try {
            bind(':', method, method.signature, std::bind_front(&MethodInfo::Call, &method));
        } catch (const std::exception& exception) {
            Log::Error("Failed to register binding: '{}{}{}'\nexception={}", identifierPrefix, ':', method.name,
                       exception.what());
        }
    }
    // A field becomes a function without parameters whose signature is just the field's type. Each
    // call reads the current value.
    for (const FieldInfo& field : instance.type->fields) {
        bind('.', field, std::array{&field.type->id},
             [field = &field](void* object, auto) { return field->Get(object); });
    }
}

void BoundFunctions::RegisterExternalFunction(const std::string& identifier, BoundFunction function,
                                              bool logErrorOnOverride) {
    // Refused before the map is touched, so that no name is left with an empty list of overloads.
    if (function.signature.empty() || function.signature.size() > MaxParameters + 1) {
        throw std::invalid_argument("A bound function has a result type and at most two parameters");
    }
    std::vector<BoundFunction>& overloads = _overloads[identifier];
    // The result type is part of the comparison. Two functions that differ only there are both
    // kept, and Choose takes the one registered first.
    const auto same = std::ranges::find(overloads, function.signature, &BoundFunction::signature);
    if (same == overloads.end()) return overloads.push_back(std::move(function));
    if (logErrorOnOverride)
        Log::Error("Already registered function '{}'. This function will be overwritten", identifier);
    *same = std::move(function);
}

// Expects a registered name. A lone overload is returned unchecked, which leaves room for widening
// at the call. Among several the types must match exactly: given overloads for Single and Double,
// an Int32 argument throws.
const BoundFunction& BoundFunctions::Choose(std::string_view identifier, std::span<const Operation> arguments) const {
    const std::vector<BoundFunction>& overloads = _overloads.at(identifier);
    if (overloads.size() == 1) return overloads.front();
    // An argument without a value is refused as such, whatever the overloads' lengths.
    std::vector<BoundType> types;
    for (const Operation& argument : arguments) types.push_back(ConvertTokenToType(argument));
    for (const BoundFunction& function : overloads) {
        if (std::ranges::equal(std::span(function.signature).subspan(1), types)) return function;
    }
    throw ExpressionError("Could't find method '{}' with required signature (arguments count={})", identifier,
                          arguments.size());
}

Operation BoundFunctions::CompileCall(std::string_view identifier, std::vector<Operation> arguments,
                                      bool traced) const {
    const BoundFunction& function = Choose(identifier, arguments);
    // Only a lone overload can fail this, as a choice among several has already matched the count.
    if (const auto parameters = std::span(function.signature).subspan(1); parameters.size() != arguments.size()) {
        std::vector<std::string> described;
        for (const BoundType type : parameters)
            described.push_back(fmt::format("arg{}({})", described.size() + 1, type));
        throw ExpressionError("Method '{}' (Invoke) received incorrect arguments count = {}, expected = {} : {});)",
                              identifier, arguments.size(), parameters.size(), fmt::join(described, ";"));
    }
    // The function is copied, so an expression compiled earlier keeps the old one after an
    // override.
    if (traced) return Compiled(Call<true>{function, std::move(arguments)});
    return Compiled(Call<false>{function, std::move(arguments)});
}

}  // namespace QFN::Expr
