// Run-time descriptions of records and of their members' C++ types. They are constant and live as long as the
// process, so any thread may use them. Everything that walks a record (wire, data tree, samples) walks these.
#pragma once

#include <atomic>
#include <span>
#include <stdexcept>
#include <typeinfo>

#include "base/Enum.h"
#include "codec/Record.h"

namespace QFN::Codec {

/// Bytes that are no valid message, a record that cannot be written, or data that does not fit a record.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most that a record may ask of its address: what a plain `operator new` gives.
inline constexpr std::size_t RecordAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

/// Tables name each other through functions, so that records may nest in a cycle.
using RecordGetter = const RecordType& (*)();

/// The numbers come first, so that `IsNumber` is one comparison.
enum class Kind : std::uint8_t {
    Bool,
    Signed,
    Unsigned,
    Float,
    Double,
    String,          ///< std::string: empty means absent
    OptionalString,  ///< PBString
    Bytes,
    Record,
    Optional,
    Shared,  ///< shared_ptr to a record, which may be of a subtype
    List,
    Map,
};

using ElementVisitor = std::function<void(const void* key, const void* element)>;

/// One C++ type that a member can have. Each operation is set only for the kinds named beside it.
struct ValueType {
    Kind kind{};
    std::uint8_t size = 0;               ///< Signed, Unsigned: bytes
    RecordGetter record = nullptr;       ///< Record, Shared
    const ValueType* key = nullptr;      ///< Map
    const ValueType* element = nullptr;  ///< Optional, List, Map

    void (*reset)(void* value) = nullptr;
    /// Optional, Shared: the content, or null.
    void* (*content)(const void* value) = nullptr;
    /// Optional: the content, made if absent. List: a new last element.
    void* (*add)(void* value) = nullptr;
    /// Map: the element under `key`, made if absent.
    void* (*put)(void* value, const void* key, bool& added) = nullptr;
    /// Map with text keys: as `put`, for a key that is not yet a std::string.
    void* (*putText)(void* value, std::string_view key, bool& added) = nullptr;
    /// Bytes, List, Map.
    bool (*isEmpty)(const void* value) = nullptr;
    /// List, Map: makes room for `count` more elements.
    void (*reserve)(void* value, std::size_t count) = nullptr;
    /// List (the key is null), Map.
    void (*forEach)(const void* value, const ElementVisitor& visit) = nullptr;
    /// Shared: the class of the record that is held.
    const std::type_info& (*heldClass)(const void* value) = nullptr;
    /// Shared: takes a record of the declared type or of a subtype.
    void (*hold)(void* value, std::shared_ptr<void> record) = nullptr;
    /// Enumerations with names.
    const EnumInfo& (*enumInfo)() = nullptr;

    [[nodiscard]] bool IsNumber() const { return kind <= Kind::Double; }
    [[nodiscard]] bool IsText() const { return kind == Kind::String || kind == Kind::OptionalString; }

    /// Signed, Unsigned. Storing keeps the low bits.
    [[nodiscard]] std::int64_t LoadInteger(const void* value) const;
    void StoreInteger(void* value, std::int64_t number) const;

    /// String, OptionalString.
    [[nodiscard]] const std::string& LoadText(const void* value) const;
    void StoreText(void* value, std::string_view text) const;

    /// Record, Shared: the table and the address of the record that a present value is or holds.
    [[nodiscard]] std::pair<const RecordType&, const void*> RecordIn(const void* value) const;

    /// False for a text, optional or shared record that was never set.
    [[nodiscard]] bool IsPresent(const void* value) const;
    /// True for what the wire leaves out: zero, false, absent, and empty plain texts, bytes, lists and maps.
    [[nodiscard]] bool IsDefault(const void* value) const;
};

struct FieldOptions {
    bool strictMap = false;
    bool skipAbsent = false;
    std::string_view cleanTime;
};

struct Field {
    std::uint32_t number;
    std::string_view name;
    std::size_t offset;
    const ValueType* type;
    FieldOptions options;

    /// What `HeldRecord` found, kept for its next call.
    mutable const RecordType* heldRecord = nullptr;

    [[nodiscard]] void* In(void* record) const { return static_cast<std::byte*>(record) + offset; }
    [[nodiscard]] const void* In(const void* record) const { return static_cast<const std::byte*>(record) + offset; }

    /// The table of the record that the member is or holds. Tables name each other through functions, which cannot be
    /// called while the tables are made, so it is found at the first call; any thread may call it.
    [[nodiscard]] const RecordType& HeldRecord() const {
        const RecordType* const found = std::atomic_ref(heldRecord).load(std::memory_order_acquire);
        return found ? *found : FindHeldRecord();
    }

private:
    const RecordType& FindHeldRecord() const;
};

struct SubtypeField {
    std::uint32_t number;
    RecordGetter type;
};

/// The members that the decoder reads by a loop of their own, without the general dispatch on their description.
enum class Shape : std::uint8_t {
    General,
    Float,
    Int32,  ///< a signed member of 32 bits
    Bool,
    Text,
    OptionalText,
    Floats,          ///< std::vector<float>
    Int32s,          ///< std::vector<int>
    Texts,           ///< std::vector<std::string>
    Records,         ///< std::vector of a record
    OptionalRecord,  ///< std::optional of a record
    TextToInt,       ///< OrderedMap<std::string, int>
    Subtype,         ///< no field: the number of a subtype, whose place in `subtypes` is the slot's offset
};

/// What the decoder needs first of a field, found by its number without a search.
struct FieldSlot {
    std::uint16_t place = 0;  ///< 1 + the field's place in `fields`, or 0 for no field
    Shape shape{};
    std::uint32_t offset = 0;
};

/// A record's table. A record and its bases share one address, so one pointer serves every level.
struct RecordType {
    std::string_view name;
    const std::type_info* cppClass = nullptr;
    /// Makes `count` records side by side at `at`, `size` bytes apart, as `T()` does; null for an abstract base.
    void (*construct)(void* at, std::size_t count) = nullptr;
    /// Ends `count` records that `construct` made.
    void (*destroy)(void* at, std::size_t count) = nullptr;
    std::size_t size = 0;
    void (*moveInto)(void* from, void* to) = nullptr;
    RecordGetter self = nullptr;
    RecordGetter base = nullptr;
    std::vector<SubtypeField> subtypes;
    std::vector<Field> fields;     ///< this level's own, by ascending number
    std::vector<FieldSlot> slots;  ///< by field number, and by subtype number

    /// With its namespace: "PBConfig.Point".
    [[nodiscard]] std::string FullName() const;
    [[nodiscard]] bool IsA(const RecordType& other) const;
    [[nodiscard]] const RecordType& Root() const;

    /// The fields of every level, the root's first.
    [[nodiscard]] std::vector<const Field*> AllFields() const;
    /// Searches this level, then its bases.
    [[nodiscard]] const Field* FindField(std::string_view fieldName) const;
    /// This type and every subtype below it.
    [[nodiscard]] std::vector<const RecordType*> Family() const;
    /// The table of a record of class `actual` that is declared as this type. Throws for a class outside the family.
    [[nodiscard]] const RecordType& Concrete(const std::type_info& actual) const;
    /// Throws for an abstract base.
    void ExpectConcrete() const;
    [[nodiscard]] bool IsConcrete() const { return construct != nullptr; }

    /// A new record in a block of its own. Not for an abstract base.
    [[nodiscard]] std::shared_ptr<void> Create() const { return CreateSeveral(1); }
    /// `count` new records side by side, `size` bytes apart, in one block that lives as long as any of them is held.
    /// Not for an abstract base.
    [[nodiscard]] std::shared_ptr<void> CreateSeveral(std::size_t count) const;

    /// Orders and indexes the fields; throws std::logic_error for a number that is invalid or used twice.
    void Seal();
};

}  // namespace QFN::Codec
