#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <protozero/varint.hpp>

#include "codec/Codec.h"
#include "codec/Wire.h"

namespace QFN::Codec {
namespace {

[[noreturn]] void Fail(const char* reason) { throw CodecError(reason); }

struct Tag {
    std::uint32_t number;
    Wire wire;
};

[[noreturn]] void FailWire(Tag tag) {
    throw CodecError(fmt::format("Field {} cannot take wire type {}", tag.number, static_cast<int>(tag.wire)));
}

/// The unread bytes of one message.
class Input {
public:
    Input(std::string_view bytes, int depth) : _next(bytes.data()), _end(_next + bytes.size()), _depth(depth) {}

    [[nodiscard]] bool AtEnd() const { return _next == _end; }

    std::uint64_t ReadVarint() { return protozero::decode_varint(&_next, _end); }

    template <class T>
    T ReadFixed() {
        T number;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

    Tag ReadTag() {
        const std::uint64_t key = ReadVarint();
        if (key >> WireBits == 0 || key > std::numeric_limits<std::uint32_t>::max()) Fail("Invalid field number");
        return {static_cast<std::uint32_t>(key >> WireBits), static_cast<Wire>(key & ((1U << WireBits) - 1))};
    }

    std::string_view ReadDelimited(Tag tag) {
        if (tag.wire != Wire::Delimited) FailWire(tag);
        return Take(ReadVarint());
    }

    Input ReadNested(Tag tag) { return {ReadDelimited(tag), Deeper(_depth)}; }

    /// How many numbers of a packed list remain, for well-formed bytes.
    [[nodiscard]] std::size_t PackedCount(Wire wire) const {
        const auto size = static_cast<std::size_t>(_end - _next);
        if (wire == Wire::Fixed32) return size / sizeof(std::uint32_t);
        if (wire == Wire::Fixed64) return size / sizeof(std::uint64_t);
        return static_cast<std::size_t>(std::count_if(_next, _end, [](char byte) { return (byte & 0x80) == 0; }));
    }

    void Skip(Tag tag) {
        switch (tag.wire) {
            case Wire::Varint: ReadVarint(); return;
            case Wire::Fixed32: Take(sizeof(std::uint32_t)); return;
            case Wire::Fixed64: Take(sizeof(std::uint64_t)); return;
            case Wire::Delimited: ReadDelimited(tag); return;
            case Wire::GroupStart: SkipGroup(tag.number); return;
            default: FailWire(tag);
        }
    }

private:
    std::string_view Take(std::uint64_t size) {
        if (size > static_cast<std::uint64_t>(_end - _next)) Fail("A field runs past the end of its message");
        return {std::exchange(_next, _next + size), size};
    }

    void SkipGroup(std::uint32_t number) {
        _depth = Deeper(_depth);
        for (Tag tag = ReadTag(); tag.wire != Wire::GroupEnd || tag.number != number; tag = ReadTag()) Skip(tag);
        --_depth;
    }

    const char* _next;
    const char* _end;
    int _depth;
};

/// A record in the middle of being read, whose class is only settled by the subtype fields that arrive.
class Draft {
public:
    /// A record that already lies in its place and cannot change class.
    static Draft InPlace(const RecordType& type, void* record) { return {nullptr, &type, record}; }
    /// A record on the heap, or none yet, which a subtype field may replace.
    static Draft Replaceable(const RecordType* type, void* record) { return {type, nullptr, record}; }

    /// The record, as at least a `level`. A plain base that was read first hands its fields over.
    void* As(const RecordType& level) {
        if (_type && _type->IsA(level)) return _record;
        level.ExpectConcrete();
        if (_fixedType) {
            ExpectKin(*_fixedType, level);
        } else {
            std::shared_ptr<void> derived = level.create();
            if (_type) {
                ExpectKin(level, *_type);
                _type->moveInto(_record, derived.get());
            }
            _created = std::move(derived);
            _record = _created.get();
        }
        _type = &level;
        return _record;
    }

    /// Returns the record if the read made a new one.
    std::shared_ptr<void> Finish(const RecordType& declared) {
        ExpectKin(*_type, declared);
        return std::move(_created);
    }

private:
    Draft(const RecordType* type, const RecordType* fixedType, void* record)
        : _type(type), _fixedType(fixedType), _record(record) {}

    static void ExpectKin(const RecordType& type, const RecordType& base) {
        if (type.IsA(base)) return;
        throw CodecError(fmt::format("Unable to cast {} to {}", type.FullName(), base.FullName()));
    }

    const RecordType* _type;
    const RecordType* _fixedType;
    void* _record;
    std::shared_ptr<void> _created;
};

void ReadValue(Input& in, Tag tag, const ValueType& type, void* value, bool strictMap);

/// Makes room for `count` more elements in the lists and maps of the commonest plain types, which the decoder knows
/// by their descriptions: a list is always a std::vector of its element, and a map an OrderedMap.
template <class... Elements>
void ReserveIn(const ValueType& type, void* collection, std::size_t count) {
    const auto grow = [count](auto& held) { held.reserve(std::max(held.size() + count, 2 * held.size())); };
    if (type.kind == Kind::List) {
        ((type.element == &ValueTypeOf<Elements> ? grow(*static_cast<std::vector<Elements>*>(collection)) : void()),
         ...);
    } else if (type.kind == Kind::Map && type.key == &ValueTypeOf<std::string>) {
        ((type.element == &ValueTypeOf<Elements> ? grow(*static_cast<OrderedMap<std::string, Elements>*>(collection))
                                                 : void()),
         ...);
    }
}

void Reserve(const ValueType& type, void* collection, std::size_t count) {
    ReserveIn<bool, int, std::int64_t, float, double, std::string>(type, collection, count);
}

/// How many fields `tag` opens in a row, so that their list or map grows once. Bytes that are not well formed end
/// the count: the read that follows reports them.
std::size_t RunLength(Input ahead, Tag tag) {
    std::size_t count = 1;
    try {
        ahead.Skip(tag);
        while (!ahead.AtEnd()) {
            const Tag next = ahead.ReadTag();
            if (next.number != tag.number || next.wire != tag.wire) break;
            ahead.Skip(next);
            ++count;
        }
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): only the count is lost
    }
    return count;
}

/// Reads the fields of a repeated member that arrive one after another.
void ReadRun(Input& in, Tag tag, const ValueType& type, void* value, bool strictMap) {
    const std::size_t count = tag.wire == Wire::GroupStart ? 1 : RunLength(in, tag);
    if (count > 1) Reserve(type, value, count);
    ReadValue(in, tag, type, value, strictMap);
    for (std::size_t index = 1; index < count; ++index) ReadValue(in, in.ReadTag(), type, value, strictMap);
}

void ReadField(Input& in, Tag tag, const RecordType& level, void* record) {
    const std::size_t place = tag.number < level.lookup.size() ? level.lookup[tag.number] : 0;
    if (place == 0) return in.Skip(tag);
    const Field& field = level.fields[place - 1];
    const ValueType& type = *field.type;
    void* value = field.In(record);
    // The commonest members, read without the general dispatch.
    if (type.kind == Kind::Float && tag.wire == Wire::Fixed32) {
        *static_cast<float*>(value) = in.ReadFixed<float>();
        return;
    }
    if (type.kind == Kind::Signed && tag.wire == Wire::Varint && type.size == sizeof(std::int32_t)) {
        const auto number = static_cast<std::int32_t>(in.ReadVarint());
        std::memcpy(value, &number, sizeof number);
        return;
    }
    if (type.kind == Kind::OptionalString) return static_cast<PBString*>(value)->Set(in.ReadDelimited(tag));
    const bool packed = tag.wire == Wire::Delimited && type.kind == Kind::List && type.element->IsNumber();
    if ((type.kind == Kind::List || type.kind == Kind::Map) && !packed) {
        return ReadRun(in, tag, type, value, field.options.strictMap);
    }
    ReadValue(in, tag, type, value, field.options.strictMap);
}

void ReadFields(Input in, const RecordType& level, void* record) {
    while (!in.AtEnd()) ReadField(in, in.ReadTag(), level, record);
}

void ReadLevel(Input in, const RecordType& level, Draft& draft) {
    if (level.subtypes.empty()) return ReadFields(in, level, draft.As(level));
    while (!in.AtEnd()) {
        const Tag tag = in.ReadTag();
        const auto subtype = std::ranges::lower_bound(level.subtypes, tag.number, {}, &SubtypeField::number);
        if (subtype != level.subtypes.end() && subtype->number == tag.number) {
            ReadLevel(in.ReadNested(tag), subtype->type(), draft);
        } else {
            ReadField(in, tag, level, draft.As(level));
        }
    }
    draft.As(level);
}

void ReadRecord(Input in, const ValueType& type, void* value) {
    const RecordType& declared = type.record();
    const bool shared = type.kind == Kind::Shared;
    if (!shared && !declared.base && declared.subtypes.empty()) return ReadFields(in, declared, value);

    void* held = shared ? type.content(value) : nullptr;
    Draft draft = shared ? Draft::Replaceable(held ? &declared.Concrete(type.heldClass(value)) : nullptr, held)
                         : Draft::InPlace(declared, value);
    ReadLevel(in, declared.Root(), draft);
    if (auto created = draft.Finish(declared)) type.hold(value, std::move(created));
}

/// Integers may also arrive in either fixed-width form.
void ReadInteger(Input& in, Tag tag, const ValueType& type, void* value) {
    if (tag.wire == Wire::Varint) return type.StoreInteger(value, static_cast<std::int64_t>(in.ReadVarint()));

    std::int64_t number = 0;
    if (tag.wire == Wire::Fixed64) {
        number = in.ReadFixed<std::int64_t>();
    } else if (tag.wire == Wire::Fixed32) {
        const auto bits = in.ReadFixed<std::uint32_t>();
        number = type.kind == Kind::Signed ? std::int64_t{static_cast<std::int32_t>(bits)} : std::int64_t{bits};
    } else {
        FailWire(tag);
    }
    type.StoreInteger(value, number);
    if (type.LoadInteger(value) != number) Fail("A fixed-width integer does not fit its member");
}

bool ReadBool(Input& in, Tag tag) {
    if (tag.wire != Wire::Varint) FailWire(tag);
    const std::uint64_t number = in.ReadVarint();
    if (number > 1) Fail("A boolean is neither 0 nor 1");
    return number == 1;
}

template <class T>
void ReadFloat(Input& in, Tag tag, Kind kind, void* value) {
    if (tag.wire != WireOf(kind)) FailWire(tag);
    *static_cast<T*>(value) = in.ReadFixed<T>();
}

void AppendBytes(std::string_view content, Bytes& bytes) { bytes.insert(bytes.end(), content.begin(), content.end()); }

void ReadElements(Input& in, Tag tag, const ValueType& type, void* list) {
    const ValueType& element = *type.element;
    if (tag.wire != Wire::Delimited || !element.IsNumber()) return ReadValue(in, tag, element, type.add(list), false);
    Input packed = in.ReadNested(tag);
    Reserve(type, list, packed.PackedCount(WireOf(element.kind)));
    while (!packed.AtEnd()) {
        ReadValue(packed, {tag.number, WireOf(element.kind)}, element, type.add(list), false);
    }
}

/// Reads every occurrence of one field of a message and skips the others; false when there was none.
bool ReadOnly(std::uint32_t number, Input in, const ValueType& type, void* value, bool strictMap = false) {
    bool found = false;
    while (!in.AtEnd()) {
        const Tag tag = in.ReadTag();
        if (tag.number == number) {
            ReadValue(in, tag, type, value, strictMap);
            found = true;
        } else {
            in.Skip(tag);
        }
    }
    return found;
}

/// The key may follow the value, so it is fetched in a pass of its own and the value is read straight into the map.
void ReadEntry(Input entry, const ValueType& type, void* map, bool strict) {
    std::string textKey;
    int numberKey = 0;
    const bool byText = type.key->IsText();
    void* key = byText ? static_cast<void*>(&textKey) : &numberKey;
    if (!ReadOnly(EntryKeyField, entry, *type.key, key) && strict && byText) Fail("A map entry has no key");

    bool added = false;
    void* element = type.put(map, key, added);
    if (!added) {
        if (strict) throw CodecError("A map holds a key twice: " + (byText ? textKey : std::to_string(numberKey)));
        type.element->reset(element);
    }
    ReadOnly(EntryValueField, entry, *type.element, element);
}

void ReadValue(Input& in, Tag tag, const ValueType& type, void* value, bool strictMap) {
    switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(value) = ReadBool(in, tag); return;
        case Kind::Signed:
        case Kind::Unsigned: return ReadInteger(in, tag, type, value);
        case Kind::Float: return ReadFloat<float>(in, tag, type.kind, value);
        case Kind::Double: return ReadFloat<double>(in, tag, type.kind, value);
        case Kind::String:
        case Kind::OptionalString: return type.StoreText(value, in.ReadDelimited(tag));
        case Kind::Bytes: return AppendBytes(in.ReadDelimited(tag), *static_cast<Bytes*>(value));
        case Kind::Record:
        case Kind::Shared: return ReadRecord(in.ReadNested(tag), type, value);
        case Kind::Optional: return ReadValue(in, tag, *type.element, type.add(value), strictMap);
        case Kind::List: return ReadElements(in, tag, type, value);
        case Kind::Map: return ReadEntry(in.ReadNested(tag), type, value, strictMap);
    }
}

}  // namespace

void Merge(const ValueType& type, void* value, ByteSpan bytes) {
    const Input in(AsText(bytes), 0);
    try {
        if (type.kind == Kind::List || type.kind == Kind::Map) {
            ReadOnly(RootElementField, in, type, value, true);
        } else if (type.record) {
            ReadRecord(in, type, value);
        } else {
            Fail("The root of a message must be a record, a list or a map");
        }
    } catch (const protozero::exception& error) {
        throw CodecError(fmt::format("Malformed varint: {}", error.what()));
    }
}

}  // namespace QFN::Codec
