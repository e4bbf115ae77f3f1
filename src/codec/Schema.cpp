#include "codec/Schema.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "codec/ValueTypeOf.h"

namespace QFN::Codec {
namespace {

constexpr std::uint32_t HighestFieldNumber = 4095;

/// The records of one block, which the block's shared count ends with itself.
struct RecordBlock {
    const RecordType* type;
    void* records;
    std::size_t count = 0;  ///< those made so far

    RecordBlock(const RecordType* type, void* records) : type(type), records(records) {}
    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;
    ~RecordBlock() {
        if (count > 0) type->destroy(records, count);
    }
};

/// Record blocks that this thread let go, kept for the blocks that it makes next. A block of a kilobyte or more is
/// past the allocator's own cache of each thread, and such a request first sweeps the small blocks freed before it
/// together, so that every small allocation that follows takes the allocator's slow path: a config decoded where an
/// earlier one was freed would pay for it in every text, list and map of its records.
class SpareBlocks {
public:
    /// A block of at least `bytes`, and at most twice as many, so that a small config holds no large block for its
    /// life; null where none is kept. `bytes` becomes the block's size.
    void* Take(std::size_t& bytes) {
        std::size_t best = _count;
        for (std::size_t index = 0; index < _count; ++index) {
            const std::size_t size = _spares[index].bytes;
            if (size >= bytes && size / 2 <= bytes && (best == _count || size < _spares[best].bytes)) best = index;
        }
        if (best == _count) return nullptr;
        const Spare spare = _spares[best];
        Remove(best);
        bytes = spare.bytes;
        return spare.memory;
    }

    /// Keeps a block of `bytes`, freeing the blocks kept longest where there is no room for it, so that what is kept
    /// follows the configs that the thread reads now; false where the caller frees it.
    bool Keep(void* memory, std::size_t bytes);

    /// Frees what is kept, and keeps nothing more: the thread ends.
    void Close() {
        for (std::size_t index = 0; index < _count; ++index) ::operator delete(_spares[index].memory);
        _count = 0;
        _closed = true;
    }

    /// Smaller blocks come from the allocator's own cache.
    static constexpr std::size_t SmallestKept = 1024;

private:
    static constexpr std::size_t MostKept = 8;
    static constexpr std::size_t MostBytes = 256 * 1024;

    /// Forgets the block at `index`, keeping the others in the order in which they came.
    void Remove(std::size_t index) {
        _bytes -= _spares[index].bytes;
        std::copy(_spares.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                  _spares.begin() + static_cast<std::ptrdiff_t>(_count),
                  _spares.begin() + static_cast<std::ptrdiff_t>(index));
        --_count;
    }

    struct Spare {
        void* memory;
        std::size_t bytes;
    };
    std::array<Spare, MostKept> _spares{};
    std::size_t _count = 0;
    std::size_t _bytes = 0;
    bool _closed = false;
};

#if __has_feature(address_sanitizer)
// A block used again would hide a read of a record after its end from the sanitizer.
constexpr bool KeepSpareBlocks = false;
#else
constexpr bool KeepSpareBlocks = true;
#endif

// Nothing to destroy, so that a record freed by another object's destructor at the thread's end still finds it.
constinit thread_local SpareBlocks spareBlocks;

/// Frees the thread's spare blocks as the thread ends.
struct SpareBlocksCloser {
    SpareBlocksCloser() = default;
    SpareBlocksCloser(const SpareBlocksCloser&) = delete;
    SpareBlocksCloser& operator=(const SpareBlocksCloser&) = delete;
    ~SpareBlocksCloser() { spareBlocks.Close(); }
    void Arm() {}
};
thread_local SpareBlocksCloser spareBlocksCloser;

bool SpareBlocks::Keep(void* memory, std::size_t bytes) {
    if (_closed || bytes < SmallestKept || bytes > MostBytes) return false;
    spareBlocksCloser.Arm();  // made at the thread's first use, and so ended at its end
    while (_count == MostKept || _bytes + bytes > MostBytes) {
        ::operator delete(_spares[0].memory);
        Remove(0);
    }
    _spares[_count++] = {memory, bytes};
    _bytes += bytes;
    return true;
}

/// Allocates a shared count with room for `room` bytes of records after it, in the one allocation, which starts with
/// its own size. It is kept by the count; `records`, which receives where the records go, is only written by
/// `allocate`, called once while the block is made.
template <class T>
struct RecordBlockAllocator {
    using value_type = T;

    RecordBlockAllocator(std::size_t room, void** records) : room(room), records(records) {}
    template <class U>
    RecordBlockAllocator(const RecordBlockAllocator<U>& other) : room(other.room), records(other.records) {}

    T* allocate(std::size_t count) {
        std::size_t bytes = SizeHead + Head(count) + room;
        void* memory = KeepSpareBlocks && bytes >= SpareBlocks::SmallestKept ? spareBlocks.Take(bytes) : nullptr;
        if (!memory) memory = ::operator new(bytes);
        auto* const block = static_cast<std::byte*>(memory);
        std::memcpy(block, &bytes, sizeof bytes);
        *records = block + SizeHead + Head(count);
        return reinterpret_cast<T*>(block + SizeHead);
    }
    void deallocate(T* counted, std::size_t) {
        std::byte* const block = reinterpret_cast<std::byte*>(counted) - SizeHead;
        std::size_t bytes = 0;
        std::memcpy(&bytes, block, sizeof bytes);
        if (!KeepSpareBlocks || !spareBlocks.Keep(block, bytes)) ::operator delete(block);
    }

    template <class U>
    bool operator==(const RecordBlockAllocator<U>&) const {
        return true;
    }

    std::size_t room;
    void** records;

private:
    /// The block's size, before the shared count.
    static constexpr std::size_t SizeHead = RecordAlign;

    static std::size_t Head(std::size_t count) {
        return (count * sizeof(T) + RecordAlign - 1) / RecordAlign * RecordAlign;
    }
};

std::string DottedName(const std::type_info& cppClass) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(cppClass.name(), nullptr, nullptr, nullptr), &std::free);
    return ReplaceAll(name ? name.get() : cppClass.name(), "::", ".");
}

template <class Signed>
std::int64_t Load(const void* value, bool isSigned) {
    Signed number;
    std::memcpy(&number, value, sizeof number);
    return isSigned ? number : static_cast<std::int64_t>(static_cast<std::make_unsigned_t<Signed>>(number));
}

template <class Signed>
void Store(void* value, std::int64_t number) {
    const auto narrow = static_cast<Signed>(number);
    std::memcpy(value, &narrow, sizeof narrow);
}

const RecordType* FindClass(const RecordType& type, const std::type_info& actual) {
    if (*type.cppClass == actual) return &type;
    for (const SubtypeField& subtype : type.subtypes) {
        if (const RecordType* found = FindClass(subtype.type(), actual)) return found;
    }
    return nullptr;
}

/// Reads only the member's description: the tables of records that it names may not be made yet.
Shape ShapeOf(const ValueType& type) {
    switch (type.kind) {
        case Kind::Float: return Shape::Float;
        case Kind::Signed: return type.size == sizeof(std::int32_t) ? Shape::Int32 : Shape::General;
        case Kind::Bool: return Shape::Bool;
        case Kind::String: return Shape::Text;
        case Kind::OptionalString: return Shape::OptionalText;
        case Kind::Optional: return type.element->kind == Kind::Record ? Shape::OptionalRecord : Shape::General;
        case Kind::Map: return &type == &ValueTypeOf<OrderedMap<std::string, int>> ? Shape::TextToInt : Shape::General;
        case Kind::List:
            if (&type == &ValueTypeOf<std::vector<float>>) return Shape::Floats;
            if (&type == &ValueTypeOf<std::vector<int>>) return Shape::Int32s;
            if (&type == &ValueTypeOf<std::vector<std::string>>) return Shape::Texts;
            return type.element->kind == Kind::Record ? Shape::Records : Shape::General;
        default: return Shape::General;
    }
}

}  // namespace

std::int64_t ValueType::LoadInteger(const void* value) const {
    const bool isSigned = kind == Kind::Signed;
    switch (size) {
        case 1: return Load<std::int8_t>(value, isSigned);
        case 2: return Load<std::int16_t>(value, isSigned);
        case 4: return Load<std::int32_t>(value, isSigned);
        default: return Load<std::int64_t>(value, isSigned);
    }
}

void ValueType::StoreInteger(void* value, std::int64_t number) const {
    switch (size) {
        case 1: return Store<std::int8_t>(value, number);
        case 2: return Store<std::int16_t>(value, number);
        case 4: return Store<std::int32_t>(value, number);
        default: return Store<std::int64_t>(value, number);
    }
}

const std::string& ValueType::LoadText(const void* value) const {
    if (kind == Kind::String) return *static_cast<const std::string*>(value);
    return *static_cast<const PBString*>(value);
}

void ValueType::StoreText(void* value, std::string_view text) const {
    if (kind == Kind::String) {
        static_cast<std::string*>(value)->assign(text);
    } else {
        static_cast<PBString*>(value)->Set(text);
    }
}

std::pair<const RecordType&, const void*> ValueType::RecordIn(const void* value) const {
    if (kind == Kind::Record) return {record(), value};
    return {record().Concrete(heldClass(value)), content(value)};
}

bool ValueType::IsPresent(const void* value) const {
    if (kind == Kind::OptionalString) return static_cast<const PBString*>(value)->HasValue();
    return !content || content(value);
}

bool ValueType::IsDefault(const void* value) const {
    switch (kind) {
        case Kind::Bool: return !*static_cast<const bool*>(value);
        case Kind::Signed:
        case Kind::Unsigned: return LoadInteger(value) == 0;
        case Kind::Float: return *static_cast<const float*>(value) == 0;
        case Kind::Double: return *static_cast<const double*>(value) == 0;
        case Kind::String: return static_cast<const std::string*>(value)->empty();
        case Kind::Bytes:
        case Kind::List:
        case Kind::Map: return isEmpty(value);
        default: return !IsPresent(value);
    }
}

std::string RecordType::FullName() const { return DottedName(*cppClass); }

bool RecordType::IsA(const RecordType& other) const { return this == &other || (base && base().IsA(other)); }

const RecordType& RecordType::Root() const { return base ? base().Root() : *this; }

std::vector<const Field*> RecordType::AllFields() const {
    auto all = base ? base().AllFields() : std::vector<const Field*>{};
    for (const Field& field : fields) all.push_back(&field);
    return all;
}

const Field* RecordType::FindField(std::string_view fieldName) const {
    const auto found = std::ranges::find(fields, fieldName, &Field::name);
    if (found != fields.end()) return &*found;
    return base ? base().FindField(fieldName) : nullptr;
}

std::vector<const RecordType*> RecordType::Family() const {
    std::vector<const RecordType*> family{this};
    for (const SubtypeField& subtype : subtypes) {
        std::ranges::copy(subtype.type().Family(), std::back_inserter(family));
    }
    return family;
}

const RecordType& RecordType::Concrete(const std::type_info& actual) const {
    if (const RecordType* found = FindClass(*this, actual)) return *found;
    throw CodecError("Unexpected sub-type: " + DottedName(actual));
}

const RecordType& Field::FindHeldRecord() const {
    const RecordType& found = type->record ? type->record() : type->element->record();
    std::atomic_ref(heldRecord).store(&found, std::memory_order_release);
    return found;
}

std::shared_ptr<void> RecordType::CreateSeveral(std::size_t count) const {
    void* records = nullptr;
    auto block =
        std::allocate_shared<RecordBlock>(RecordBlockAllocator<RecordBlock>(count * size, &records), this, nullptr);
    block->records = records;
    construct(records, count);
    block->count = count;
    return {std::move(block), records};
}

void RecordType::ExpectConcrete() const {
    if (!IsConcrete()) throw CodecError("No parameterless constructor found for " + FullName());
}

void RecordType::Seal() {
    std::ranges::sort(fields, {}, &Field::number);
    std::ranges::sort(subtypes, {}, &SubtypeField::number);

    std::vector<std::uint32_t> numbers;
    for (const Field& field : fields) numbers.push_back(field.number);
    for (const SubtypeField& subtype : subtypes) numbers.push_back(subtype.number);
    for (const std::uint32_t number : numbers) {
        if (number == 0 || number > HighestFieldNumber || std::ranges::count(numbers, number) > 1) {
            throw std::logic_error(fmt::format("The table of {} must use field number {} once, and only from 1 to {}",
                                               name, number, HighestFieldNumber));
        }
    }

    slots.assign(
        std::max(fields.empty() ? 0 : fields.back().number + 1, subtypes.empty() ? 0 : subtypes.back().number + 1), {});
    std::uint16_t place = 0;
    for (const Field& field : fields) {
        slots[field.number] = {
            .place = ++place, .shape = ShapeOf(*field.type), .offset = static_cast<std::uint32_t>(field.offset)};
    }
    for (std::uint32_t index = 0; index < subtypes.size(); ++index) {
        slots[subtypes[index].number] = {.shape = Shape::Subtype, .offset = index};
    }
}

}  // namespace QFN::Codec
