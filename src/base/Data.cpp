/*
 * Holds one value of a tree in a variant and gives checked access to it. The `As…` readers end in
 * Expect, which returns the stored alternative or goes through Fail, so that an error starts with
 * the value's origin. Lookups by key yield null instead of throwing, while Set and the mutable
 * accessors first turn null into a container.
 */
#include "base/Data.h"

namespace QFN {

Data::Origin Data::Origin::At(std::string_view file, int line) {
    static std::mutex mutex;
    // An Origin keeps a bare pointer to its file name, which stays valid because set nodes do not
    // move and nothing is erased here. `std::less<>` lets find take the view without building a
    // string.
    static std::set<std::string, std::less<>> files;
    const std::scoped_lock lock(mutex);
    auto known = files.find(file);
    if (known == files.end()) known = files.emplace(file).first;
    return {&*known, line};
}

std::string Data::Origin::ToString() const { return file ? fmt::format("{}:{}", *file, line) : ""; }

Data::Data() = default;
Data::Data(std::string value) : _value(std::move(value)) {}
Data::Data(List value) : _value(std::move(value)) {}
Data::Data(Map value) : _value(std::move(value)) {}
Data::Data(const Data&) = default;
Data::Data(Data&&) noexcept = default;
Data::~Data() = default;

// Taking `other` by value means the copy is complete before the old tree is released, so a value
// may be assigned from one of its own children.
Data& Data::operator=(Data other) noexcept {
    origin = other.origin;
    _value = std::move(other._value);
    return *this;
}

bool Data::operator==(const Data& other) const {
    // Only mixed numbers go through double: Int 1 equals Float 1.0.
    if (IsNumber() && other.IsNumber() && GetKind() != other.GetKind()) return AsDouble() == other.AsDouble();
    return _value == other._value;
}

void Data::Fail(std::string_view reason) const {
    throw DataError(origin.file ? fmt::format("{}: {}", origin.ToString(), reason) : std::string(reason));
}

template <class T>
const T& Data::Expect(std::string_view expected) const {
    if (const T* value = std::get_if<T>(&_value)) return *value;
    Fail(fmt::format("expected {}, found {:.60}", expected, ToJson()));
}

bool Data::AsBool() const { return Expect<bool>("true or false"); }

int64_t Data::AsInt() const {
    const double* number = std::get_if<double>(&_value);
    // The bound lies just under 2^63, so the cast cannot overflow; NaN fails the comparison. 3.0
    // gives 3, while 3.5 falls through to Expect and throws.
    if (number && std::abs(*number) < 9e18 && *number == std::trunc(*number)) return static_cast<int64_t>(*number);
    return Expect<int64_t>("a whole number");
}

double Data::AsDouble() const { return IsInt() ? static_cast<double>(AsInt()) : Expect<double>("a number"); }
const std::string& Data::AsString() const { return Expect<std::string>("a text"); }

const Data::List& Data::AsList() const {
    static const List empty;
    return IsNull() ? empty : Expect<List>("a list");
}

const Data::Map& Data::AsMap() const {
    static const Map empty;
    return IsNull() ? empty : Expect<Map>("a map");
}

Data::List& Data::AsList() {
    // Null must be replaced first: otherwise the const overload would return its shared empty
    // list, and the caller would write into that.
    if (IsNull()) _value = List{};
    return const_cast<List&>(std::as_const(*this).AsList());
}

Data::Map& Data::AsMap() {
    if (IsNull()) _value = Map{};
    return const_cast<Map&>(std::as_const(*this).AsMap());
}

std::string Data::ToText() const {
    switch (GetKind()) {
        case Kind::Null: return "";
        case Kind::Bool: return AsBool() ? "true" : "false";
        case Kind::Int: return std::to_string(AsInt());
        case Kind::Float: return fmt::to_string(AsDouble());
        // Lists and maps land here too, and AsString throws for them.
        default: return AsString();
    }
}

const Data* Data::Find(std::string_view key) const { return IsMap() ? AsMap().Find(key) : nullptr; }

const Data& Data::operator[](std::string_view key) const {
    // One lasting null serves every miss, so the returned reference stays valid and
    // `data["a"]["b"]` works even without an "a".
    static const Data null;
    const Data* member = Find(key);
    return member ? *member : null;
}

Data& Data::Set(std::string_view key, Data value) { return AsMap()[key] = std::move(value); }

}  // namespace QFN
