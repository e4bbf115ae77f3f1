// Writes a record's field table, in the .cpp beside its header and in the record's namespace:
//
//     QFN_FIELDS(Wallet, (1, Owner), (2, Totals, StrictMap));
//     QFN_FIELDS(StateBase, Subtype<LevelState>(102), (1, Uid));
//     QFN_FIELDS(LevelState, Extends<StateBase>(), (4, Stage));
//
// A row in brackets is a field: its number, its member and perhaps one option.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <variant>

#include "codec/ValueTypeOf.h"

namespace QFN::Codec {

struct BaseRow {
    RecordGetter type;
};
struct AbstractRow {};
using Row = std::variant<Field, SubtypeField, BaseRow, AbstractRow>;

/// The words that a table may use.
namespace Words {

/// A map that writes keys and numbers even when they are empty or zero, and refuses a missing or repeated key.
inline constexpr FieldOptions StrictMap{.strictMap = true};
/// A list whose absent elements are left out, where any other list refuses them.
inline constexpr FieldOptions SkipAbsent{.skipAbsent = true};
/// Tags a field for `CleanFields`.
constexpr FieldOptions CleanTime(std::string_view tag) { return {.cleanTime = tag}; }

/// A base that never stands alone: its message must open with a subtype field.
inline constexpr AbstractRow Abstract;

/// In a base's table: the field under which a derived record travels. The base needs a virtual destructor.
template <Record Derived>
constexpr SubtypeField Subtype(std::uint32_t number) {
    return {number, &TypeOf<Derived>};
}

/// In a derived record's table. `Base` must be the first of its base classes.
template <Record Base>
constexpr BaseRow Extends() {
    static_assert(std::has_virtual_destructor_v<Base>, "A record with subtypes needs a virtual destructor");
    return {&TypeOf<Base>};
}

}  // namespace Words

namespace Detail {

RecordType Assemble(RecordType type, std::initializer_list<Row> rows);

template <class T>
RecordType Blank(std::string_view name) {
    RecordType type;
    type.name = name;
    type.cppClass = &typeid(T);
    type.self = &TypeOf<T>;
    type.size = sizeof(T);
    // The shared blocks that hold records are made by `RecordType::CreateSeveral`, once for every type: a typed
    // `std::make_shared` for each record would cost its batch more than the record's table.
    if constexpr (std::is_default_constructible_v<T>) {
        static_assert(alignof(T) <= RecordAlign, "A record's block aligns it to at most RecordAlign");
        type.construct = [](void* at, std::size_t count) {
            std::uninitialized_value_construct_n(static_cast<T*>(at), count);
        };
        type.destroy = [](void* at, std::size_t count) { std::destroy_n(static_cast<T*>(at), count); };
    }
    if constexpr (std::is_polymorphic_v<T> && std::is_move_assignable_v<T>) {
        type.moveInto = [](void* from, void* to) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); };
    }
    return type;
}

}  // namespace Detail
}  // namespace QFN::Codec

// clang-format off
#define QFN_FIELDS(Type, ...)                                                                                   \
    const ::QFN::Codec::RecordType& DescribeRecord(std::type_identity<Type>) {                                  \
        using namespace ::QFN::Codec::Words;                                                                    \
        using Described = Type;                                                                                 \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                 \
        static const ::QFN::Codec::RecordType table = ::QFN::Codec::Detail::Assemble(                           \
            ::QFN::Codec::Detail::Blank<Described>(#Type),                                                      \
            {__VA_OPT__(QFN_CODEC_SCAN40(QFN_CODEC_ROWS(__VA_ARGS__)))});                                      \
        _Pragma("GCC diagnostic pop")                                                                           \
        return table;                                                                                           \
    }                                                                                                           \
    static_assert(true)

#define QFN_CODEC_FIELD(number, member, ...)                                                                    \
    ::QFN::Codec::Field{number, #member, offsetof(Described, member),                                           \
                        &::QFN::Codec::ValueTypeOf<decltype(Described::member)>,                                \
                        ::QFN::Codec::FieldOptions{__VA_ARGS__}}

// Puts QFN_CODEC_FIELD before a row in brackets and leaves any other row as it is.
#define QFN_CODEC_ROW(row) QFN_CODEC_APPLY(QFN_CODEC_SECOND_OF(QFN_CODEC_PROBE row, , ~), row)
#define QFN_CODEC_APPLY(macro, row) macro row
#define QFN_CODEC_PROBE(...) ~, QFN_CODEC_FIELD
#define QFN_CODEC_SECOND_OF(...) QFN_CODEC_SECOND(__VA_ARGS__)
#define QFN_CODEC_SECOND(first, second, ...) second

// Each scan of the preprocessor unrolls four more rows; the scans allow for 160.
#define QFN_CODEC_ROWS(row, ...) QFN_CODEC_ROW(row), __VA_OPT__(QFN_CODEC_ROWS3(__VA_ARGS__))
#define QFN_CODEC_ROWS3(row, ...) QFN_CODEC_ROW(row), __VA_OPT__(QFN_CODEC_ROWS2(__VA_ARGS__))
#define QFN_CODEC_ROWS2(row, ...) QFN_CODEC_ROW(row), __VA_OPT__(QFN_CODEC_ROWS1(__VA_ARGS__))
#define QFN_CODEC_ROWS1(row, ...) QFN_CODEC_ROW(row), __VA_OPT__(QFN_CODEC_MORE QFN_CODEC_CALL(__VA_ARGS__))
#define QFN_CODEC_MORE() QFN_CODEC_ROWS
#define QFN_CODEC_CALL ()
#define QFN_CODEC_SCAN40(...) QFN_CODEC_SCAN13(QFN_CODEC_SCAN13(QFN_CODEC_SCAN13(__VA_ARGS__)))
#define QFN_CODEC_SCAN13(...) QFN_CODEC_SCAN4(QFN_CODEC_SCAN4(QFN_CODEC_SCAN4(__VA_ARGS__)))
#define QFN_CODEC_SCAN4(...) QFN_CODEC_SCAN(QFN_CODEC_SCAN(QFN_CODEC_SCAN(__VA_ARGS__)))
#define QFN_CODEC_SCAN(...) __VA_ARGS__
// clang-format on
