#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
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

    [[nodiscard]] std::size_t Remaining() const { return static_cast<std::size_t>(_end - _next); }

    /// Where the unread bytes start, and where they end.
    [[nodiscard]] const char* Next() const { return _next; }
    [[nodiscard]] const char* End() const { return _end; }

    /// Goes on from `next`, which a copy of this input has reached.
    void MoveTo(const char* next) { _next = next; }

    std::uint64_t ReadVarint() {
        if (_next != _end && static_cast<signed char>(*_next) >= 0) return static_cast<std::uint8_t>(*_next++);
        return ReadLongVarint();
    }

    template <class T>
    T ReadFixed() {
        T number;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

    Tag ReadTag() {
        // Most tags are one byte long, and the rest of those of the configs two.
        std::uint64_t key = 0;
        if (_next != _end && static_cast<signed char>(*_next) >= 0) {
            key = static_cast<std::uint8_t>(*_next++);
        } else if (_end - _next >= 2 && static_cast<signed char>(_next[1]) >= 0) {
            key = (static_cast<std::uint8_t>(_next[0]) & 0x7FU) |
                  (std::uint64_t{static_cast<std::uint8_t>(_next[1])} << 7);
            _next += 2;
        } else {
            key = ReadLongVarint();
        }
        // Field 0 and numbers past 32 bits, in one comparison.
        constexpr std::uint64_t Lowest = 1U << WireBits;
        if (key - Lowest > std::numeric_limits<std::uint32_t>::max() - Lowest) Fail("Invalid field number");
        return {static_cast<std::uint32_t>(key >> WireBits), static_cast<Wire>(key & ((1U << WireBits) - 1))};
    }

    std::string_view ReadDelimited(Tag tag) {
        if (tag.wire != Wire::Delimited) FailWire(tag);
        return Take(ReadVarint());
    }

    [[gnu::always_inline]] Input ReadNested(Tag tag) { return {ReadDelimited(tag), Deeper(_depth)}; }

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

    /// Takes the next tag if it is `key` (a field's number and wire type) in its shortest form, as the encoder writes
    /// it. Any other form is left to the general reading.
    bool TakeKey(std::uint32_t key) {
        if (key < 0x80) {
            if (_next == _end || static_cast<std::uint8_t>(*_next) != key) return false;
            ++_next;
            return true;
        }
        if (key < 0x4000) {
            if (_end - _next < 2 || static_cast<std::uint8_t>(_next[0]) != ((key & 0x7FU) | 0x80U) ||
                static_cast<std::uint8_t>(_next[1]) != key >> 7) {
                return false;
            }
            _next += 2;
            return true;
        }
        Input ahead = *this;
        std::uint64_t found = 0;
        if (!ahead.TryVarint(found) || found != key) return false;
        *this = ahead;
        return true;
    }

    /// Reads a varint without throwing; false, with nothing read, where there is none.
    bool TryVarint(std::uint64_t& number) {
        if (_next != _end && static_cast<signed char>(*_next) >= 0) {
            number = static_cast<std::uint8_t>(*_next++);
            return true;
        }
        return TryLongVarint(number);
    }

    /// Steps over the next `size` bytes without throwing; false, with nothing read, where there are fewer.
    bool TrySkip(std::uint64_t size) {
        if (size > Remaining()) return false;
        _next += size;
        return true;
    }

    /// The next `size` bytes.
    std::string_view Take(std::uint64_t size) {
        if (size > static_cast<std::uint64_t>(_end - _next)) Fail("A field runs past the end of its message");
        return {std::exchange(_next, _next + size), size};
    }

private:
    /// As `TryVarint`, for the numbers that are longer than a byte.
    bool TryLongVarint(std::uint64_t& number) {
        std::uint64_t result = 0;
        const char* at = _next;
        for (unsigned shift = 0; at != _end && shift < 64; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(*at++);
            result |= std::uint64_t{byte & 0x7FU} << shift;
            if (byte < 0x80) {
                _next = at;
                number = result;
                return true;
            }
        }
        return false;
    }

    /// A number read, and where the bytes after it start.
    struct Varint {
        std::uint64_t number;
        const char* next;
    };

    /// Tags of fields up to 2047 and most lengths and numbers that are not one byte long are two. Takes and returns the
    /// cursor by value, so that a reader's cursor can stay in registers.
    [[gnu::noinline]] static Varint LongVarint(const char* next, const char* end) {
        if (end - next >= 2 && static_cast<signed char>(next[1]) >= 0) {
            return {
                (static_cast<std::uint8_t>(next[0]) & 0x7FU) | (std::uint64_t{static_cast<std::uint8_t>(next[1])} << 7),
                next + 2};
        }
        const std::uint64_t number = protozero::decode_varint(&next, end);
        return {number, next};
    }

    std::uint64_t ReadLongVarint() {
        const Varint read = LongVarint(_next, _end);
        _next = read.next;
        return read.number;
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

/// The records of a run of shared records of one type, made a block at a time rather than one by one. A block lives as
/// long as any of its records is held, so blocks stay small.
class RecordPool {
public:
    explicit RecordPool(const ValueType& element)
        : _type(element.kind == Kind::Shared && element.record().IsConcrete() ? &element.record() : nullptr) {}

    /// The pool for the next `count` records, if a pool saves anything there.
    [[nodiscard]] RecordPool* For(std::size_t count) {
        _wanted = count;
        return _type && (count > 1 || _left > 0) ? this : nullptr;
    }

    /// A new record of `type`, or null for a type that the pool does not make.
    std::shared_ptr<void> Take(const RecordType& type) {
        if (&type != _type) return nullptr;
        if (_left == 0) {
            _left = std::clamp<std::size_t>(BlockBytes / _type->size, 1, std::max<std::size_t>(_wanted, 1));
            _block = _type->CreateSeveral(_left);
            _next = static_cast<std::byte*>(_block.get());
        }
        --_left;
        if (_wanted > 0) --_wanted;
        return {_block, std::exchange(_next, _next + _type->size)};
    }

private:
    static constexpr std::size_t BlockBytes = 64 * 1024;

    const RecordType* _type;
    std::size_t _wanted = 0;
    std::size_t _left = 0;
    std::shared_ptr<void> _block;
    std::byte* _next = nullptr;
};

void ExpectKin(const RecordType& type, const RecordType& base) {
    if (type.IsA(base)) return;
    throw CodecError(fmt::format("Unable to cast {} to {}", type.FullName(), base.FullName()));
}

/// A record in the middle of being read, whose class is only settled by the subtype fields that arrive.
class Draft {
public:
    /// A record that already lies in its place and cannot change class.
    static Draft InPlace(const RecordType& type, void* record) { return {nullptr, &type, record, nullptr}; }
    /// A record on the heap, or none yet, which a subtype field may replace.
    static Draft Replaceable(const RecordType* type, void* record, RecordPool* pool) {
        return {type, nullptr, record, pool};
    }

    /// The record, as at least a `level`. A plain base that was read first hands its fields over.
    void* As(const RecordType& level) {
        if (_type && _type->IsA(level)) return _record;
        level.ExpectConcrete();
        if (_fixedType) {
            ExpectKin(*_fixedType, level);
        } else {
            std::shared_ptr<void> derived = _pool ? _pool->Take(level) : nullptr;
            if (!derived) derived = level.Create();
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
    Draft(const RecordType* type, const RecordType* fixedType, void* record, RecordPool* pool)
        : _type(type), _fixedType(fixedType), _record(record), _pool(pool) {}

    const RecordType* _type;
    const RecordType* _fixedType;
    void* _record;
    RecordPool* _pool;
    std::shared_ptr<void> _created;
};

/// `pool`, if any, makes the shared records that the value holds.
void ReadValue(Input& in, Tag tag, const ValueType& type, void* value, bool strictMap, RecordPool* pool = nullptr);

void Reserve(const ValueType& type, void* collection, std::size_t count) {
    if (type.reserve) type.reserve(collection, count);
}

/// How far a run is counted ahead: its bytes are read again soon after, while they are still at hand.
constexpr std::size_t MostCountedAhead = 64;

/// How many fields `tag` opens in a row, up to `most`, so that their list or map grows once. Bytes that are not well
/// formed end the count: the read that follows reports them.
std::size_t RunLength(Input ahead, Tag tag, std::size_t most) {
    const auto skip = [&ahead, tag] {
        if (tag.wire == Wire::Delimited) {
            ahead.Take(ahead.ReadVarint());
        } else {
            ahead.Skip(tag);
        }
    };
    std::size_t count = 1;
    try {
        skip();
        while (!ahead.AtEnd() && count < most) {
            const Tag next = ahead.ReadTag();
            if (next.number != tag.number || next.wire != tag.wire) break;
            skip();
            ++count;
        }
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): only the count is lost
    }
    return count;
}

/// Takes the next tag if it is `tag`.
bool TakeTag(Input& in, Tag tag) {
    if (in.AtEnd()) return false;
    Input ahead = in;
    const Tag next = ahead.ReadTag();
    if (next.number != tag.number || next.wire != tag.wire) return false;
    in = ahead;
    return true;
}

/// Texts of a list, made in their place.
void ReadTexts(Input& in, Tag tag, std::size_t count, std::vector<std::string>& texts) {
    texts.emplace_back(in.ReadDelimited(tag));
    for (std::size_t index = 1; index < count; ++index) {
        in.ReadTag();
        texts.emplace_back(in.ReadDelimited(tag));
    }
}

/// The subtype whose field a run of shared records met last, so that the next record of it is read without looking its
/// table up again. Only a subtype whose record was read straight away, and so of the run's declared type, is kept.
struct LastSubtype {
    std::uint32_t number = 0;
    const RecordType* level = nullptr;
};

void ReadRecord(const Input& in, const ValueType& type, void* value, RecordPool* pool = nullptr,
                LastSubtype* last = nullptr);
void ReadFields(const Input& message, const RecordType& level, void* record);

/// A record without bases or subtypes, whose fields are read straight into it.
bool IsFlat(const RecordType& type) { return !type.base && type.subtypes.empty(); }

void ReadEntry(Input entry, const ValueType& type, void* map, bool strict, RecordPool* pool,
               LastSubtype* last = nullptr);

/// Reads the fields of a repeated member that arrive one after another, counted `most` at a time.
void ReadRun(Input& in, Tag tag, const ValueType& type, void* value, bool strictMap,
             std::size_t most = MostCountedAhead) {
    // A list is always a std::vector of its element.
    const bool texts = type.kind == Kind::List && type.element->kind == Kind::String && tag.wire == Wire::Delimited;
    const bool inPlace = type.kind == Kind::List && type.element->kind == Kind::Record && tag.wire == Wire::Delimited;
    RecordPool records(*type.element);
    LastSubtype last;
    for (bool more = true; more;) {
        const std::size_t count = tag.wire == Wire::GroupStart ? 1 : RunLength(in, tag, most);
        if (count > 1) Reserve(type, value, count);
        if (texts) {
            ReadTexts(in, tag, count, *static_cast<std::vector<std::string>*>(value));
        } else if (inPlace) {
            ReadRecord(in.ReadNested(tag), *type.element, type.add(value));
            for (std::size_t index = 1; index < count; ++index) {
                ReadRecord(in.ReadNested(in.ReadTag()), *type.element, type.add(value));
            }
        } else if (type.kind == Kind::Map) {
            RecordPool* const pool = records.For(count);
            ReadEntry(in.ReadNested(tag), type, value, strictMap, pool, &last);
            for (std::size_t index = 1; index < count; ++index) {
                ReadEntry(in.ReadNested(in.ReadTag()), type, value, strictMap, pool, &last);
            }
        } else {
            RecordPool* const pool = records.For(count);
            ReadValue(in, tag, type, value, strictMap, pool);
            for (std::size_t index = 1; index < count; ++index) {
                ReadValue(in, in.ReadTag(), type, value, strictMap, pool);
            }
        }
        more = count == most && TakeTag(in, tag);
    }
}

bool ReadBool(Input& in, Tag tag);
bool ReadTextToNumber(Input entry, OrderedMap<std::string, int>& map, bool strict);

constexpr std::uint32_t KeyOf(Tag tag) { return tag.number << WireBits | static_cast<std::uint32_t>(tag.wire); }

/// Makes room for `count` more, and at least doubles, so that many small runs into one collection stay linear.
template <class Collection>
void Grow(Collection& collection, std::size_t count) {
    collection.reserve(std::max(collection.size() + count, 2 * collection.size()));
}

/// How many fields of one number and wire type follow in a row, counting the one whose tag was just read, up to
/// `most`. Bytes that are not well formed end the count: the read that follows reports them.
template <class StepOver>
std::size_t CountRun(Input ahead, Tag tag, std::size_t most, StepOver stepOver) {
    const std::uint32_t key = KeyOf(tag);
    std::size_t count = 0;
    while (count < most && stepOver(ahead)) {
        ++count;
        if (!ahead.TakeKey(key)) break;
    }
    return std::max<std::size_t>(count, 1);
}

constexpr auto StepOverDelimited = [](Input& ahead) {
    std::uint64_t size = 0;
    return ahead.TryVarint(size) && ahead.TrySkip(size);
};

/// A run of one delimited field, a block of at most `MostCountedAhead` at a time: `grow` makes room for a block and
/// `read` reads one field of it. A block shorter than that ends the run, or ends where the bytes go wrong, which the
/// loop over the record's fields then reports: its next tag is not looked at again.
template <class GrowBy, class ReadOne>
void ReadDelimitedRun(Input& in, Tag tag, GrowBy grow, ReadOne read) {
    const std::uint32_t key = KeyOf(tag);
    std::size_t count = 0;
    do {
        count = CountRun(in, tag, MostCountedAhead, StepOverDelimited);
        // Even for one: it takes the same room as a list's own growth would, by a shorter way.
        grow(count);
        read();
        for (std::size_t index = 1; index < count && in.TakeKey(key); ++index) read();
    } while (count == MostCountedAhead && in.TakeKey(key));
}

/// A run of a list of floats in their unpacked form.
void ReadFloats(Input& in, Tag tag, std::vector<float>& numbers) {
    const std::size_t count = CountRun(in, tag, std::numeric_limits<std::size_t>::max(),
                                       [](Input& ahead) { return ahead.TrySkip(sizeof(float)); });
    if (count > 1) Grow(numbers, count);
    const std::uint32_t key = KeyOf(tag);
    do {
        numbers.push_back(in.ReadFixed<float>());
    } while (in.TakeKey(key));
}

/// A run of a list of 32-bit integers in their unpacked form.
void ReadInt32s(Input& in, Tag tag, std::vector<int>& numbers) {
    const std::size_t count = CountRun(in, tag, std::numeric_limits<std::size_t>::max(), [](Input& ahead) {
        std::uint64_t number = 0;
        return ahead.TryVarint(number);
    });
    if (count > 1) Grow(numbers, count);
    const std::uint32_t key = KeyOf(tag);
    do {
        numbers.push_back(static_cast<int>(in.ReadVarint()));
    } while (in.TakeKey(key));
}

/// A packed list of floats, copied whole; false, with nothing read, where its length is no whole number of floats.
bool ReadPackedFloats(Input packed, std::vector<float>& numbers) {
    if (packed.Remaining() % sizeof(float) != 0) return false;
    const std::size_t count = packed.Remaining() / sizeof(float);
    if (count == 0) return true;
    Grow(numbers, count);
    numbers.resize(numbers.size() + count);
    std::memcpy(numbers.data() + numbers.size() - count, packed.Take(count * sizeof(float)).data(),
                count * sizeof(float));
    return true;
}

void ReadPackedInt32s(Input packed, std::vector<int>& numbers) {
    Grow(numbers, packed.PackedCount(Wire::Varint));
    while (!packed.AtEnd()) numbers.push_back(static_cast<int>(packed.ReadVarint()));
}

void ReadMemberOf(Input& in, Tag tag, const RecordType& level, const FieldSlot slot, void* value);

/// Reads a member of a field that is not a plain number or text, or that came in another wire type, from `next` on in
/// `message`, and returns where its bytes end. The cursor travels as a pointer both ways, so that the caller's can stay
/// in registers: a copy of the whole input would be written to memory and read back at each call.
[[gnu::noinline]] const char* ReadMember(const Input& message, const char* next, Tag tag, const RecordType& level,
                                         const FieldSlot slot, void* value) {
    Input in = message;
    in.MoveTo(next);
    ReadMemberOf(in, tag, level, slot, value);
    return in.Next();
}

/// Steps over a field that the record does not have, from `next` on in `message`, and returns where its bytes end.
[[gnu::noinline]] const char* SkipField(const Input& message, const char* next, Tag tag) {
    Input in = message;
    in.MoveTo(next);
    in.Skip(tag);
    return in.Next();
}

void ReadMemberOf(Input& in, Tag tag, const RecordType& level, const FieldSlot slot, void* value) {
    // The commonest collections, read without the general dispatch. Any other wire type goes to it, which reads the
    // forms that the encoder never writes and refuses the rest.
    switch (slot.shape) {
        case Shape::Floats:
            if (tag.wire == Wire::Delimited) {
                Input ahead = in;
                if (ReadPackedFloats(ahead.ReadNested(tag), *static_cast<std::vector<float>*>(value))) {
                    in = ahead;
                    return;
                }
                break;  // not a whole number of floats: the general reading reads what it can and reports the rest
            }
            if (tag.wire != Wire::Fixed32) break;
            return ReadFloats(in, tag, *static_cast<std::vector<float>*>(value));
        case Shape::Int32s:
            if (tag.wire == Wire::Delimited) {
                return ReadPackedInt32s(in.ReadNested(tag), *static_cast<std::vector<int>*>(value));
            }
            if (tag.wire != Wire::Varint) break;
            return ReadInt32s(in, tag, *static_cast<std::vector<int>*>(value));
        case Shape::Texts:
            if (tag.wire != Wire::Delimited) break;
            {
                auto& texts = *static_cast<std::vector<std::string>*>(value);
                return ReadDelimitedRun(
                    in, tag, [&texts](std::size_t count) { Grow(texts, count); },
                    [&in, &texts] { texts.emplace_back(in.Take(in.ReadVarint())); });
            }
        case Shape::Records:
            if (tag.wire != Wire::Delimited) break;
            {
                const Field& field = level.fields[slot.place - 1];
                const ValueType& type = *field.type;
                const RecordType& element = field.HeldRecord();
                if (!IsFlat(element)) {
                    return ReadDelimitedRun(
                        in, tag, [&type, value](std::size_t count) { Reserve(type, value, count); },
                        [&in, &type, value, tag] {
                            const Input nested = in.ReadNested(tag);
                            ReadRecord(nested, *type.element, type.add(value));
                        });
                }
                return ReadDelimitedRun(
                    in, tag, [&type, value](std::size_t count) { Reserve(type, value, count); },
                    [&in, &type, &element, value, tag] {
                        const Input nested = in.ReadNested(tag);
                        ReadFields(nested, element, type.add(value));
                    });
            }
        case Shape::OptionalRecord:
            if (tag.wire != Wire::Delimited) break;
            {
                const Field& field = level.fields[slot.place - 1];
                const ValueType& type = *field.type;
                const RecordType& element = field.HeldRecord();
                void* const content = type.add(value);
                if (IsFlat(element)) return ReadFields(in.ReadNested(tag), element, content);
                return ReadRecord(in.ReadNested(tag), *type.element, content);
            }
        case Shape::TextToInt:
            if (tag.wire != Wire::Delimited) break;
            {
                const Field& field = level.fields[slot.place - 1];
                auto& map = *static_cast<OrderedMap<std::string, int>*>(value);
                const bool strict = field.options.strictMap;
                return ReadDelimitedRun(
                    in, tag, [&map](std::size_t count) { Grow(map, count); },
                    [&in, &map, &field, strict, tag] {
                        const Input entry = in.ReadNested(tag);
                        if (!ReadTextToNumber(entry, map, strict)) ReadEntry(entry, *field.type, &map, strict, nullptr);
                    });
            }
        default: break;
    }
    const Field& field = level.fields[slot.place - 1];
    const ValueType& type = *field.type;
    const bool packed = tag.wire == Wire::Delimited && type.kind == Kind::List && type.element->IsNumber();
    if ((type.kind == Kind::List || type.kind == Kind::Map) && !packed) {
        return ReadRun(in, tag, type, value, field.options.strictMap);
    }
    ReadValue(in, tag, type, value, field.options.strictMap);
}

/// Puts `content` in `text` by making it anew in its place, which costs less than assigning to the empty text that a
/// new record holds, or than moving a text made beside it: a short one would be copied twice.
template <class Text>
void RemakeText(Text& text, std::string_view content) {
    std::destroy_at(&text);
    try {
        std::construct_at(&text, content);
    } catch (...) {
        std::construct_at(&text);  // the record still destroys it
        throw;
    }
}

/// Reads a plain number or text that came in the wire type of its member; false for any other field, left unread.
[[gnu::always_inline]] inline bool ReadScalar(Input& in, Tag tag, const FieldSlot slot, void* value) {
    switch (slot.shape) {
        case Shape::Float:
            if (tag.wire != Wire::Fixed32) return false;
            *static_cast<float*>(value) = in.ReadFixed<float>();
            return true;
        case Shape::Int32:
            if (tag.wire != Wire::Varint) return false;
            {
                const auto number = static_cast<std::int32_t>(in.ReadVarint());
                std::memcpy(value, &number, sizeof number);
                return true;
            }
        case Shape::Bool:
            if (tag.wire != Wire::Varint) return false;
            {
                const std::uint64_t number = in.ReadVarint();
                if (number > 1) Fail("A boolean is neither 0 nor 1");
                *static_cast<bool*>(value) = number == 1;
                return true;
            }
        case Shape::Text: RemakeText(*static_cast<std::string*>(value), in.ReadDelimited(tag)); return true;
        case Shape::OptionalText: RemakeText(*static_cast<PBString*>(value), in.ReadDelimited(tag)); return true;
        default: return false;
    }
}

[[gnu::always_inline]] inline void ReadField(Input& in, Tag tag, const RecordType& level, void* record) {
    const FieldSlot slot = tag.number < level.slots.size() ? level.slots[tag.number] : FieldSlot{};
    if (slot.place == 0) return in.Skip(tag);
    void* value = static_cast<std::byte*>(record) + slot.offset;
    if (!ReadScalar(in, tag, slot, value)) in.MoveTo(ReadMember(in, in.Next(), tag, level, slot, value));
}

/// Reads the plain numbers that open a message, with tags of one byte and values in the wire type of their members that
/// are no longer than two bytes, and returns where the first other field starts, unread. It calls nothing, so that a
/// small record such as a point is read without saving the registers that the loop over any field needs.
[[gnu::always_inline]] inline const char* ReadLeadingNumbers(const char* next, const char* const end,
                                                             const FieldSlot* const slots, const std::size_t slotCount,
                                                             void* const record) {
    while (next != end) {
        const auto key = static_cast<std::uint8_t>(*next);
        const std::uint32_t number = key >> WireBits;
        if (key >= 0x80 || number >= slotCount) break;
        const FieldSlot slot = slots[number];
        const auto wire = static_cast<Wire>(key & ((1U << WireBits) - 1));
        std::byte* const value = static_cast<std::byte*>(record) + slot.offset;
        if (slot.shape == Shape::Float && wire == Wire::Fixed32) {
            if (end - next < 1 + static_cast<std::ptrdiff_t>(sizeof(float))) break;
            std::memcpy(value, next + 1, sizeof(float));
            next += 1 + sizeof(float);
            continue;
        }
        if (wire != Wire::Varint || end - next < 2) break;
        std::uint32_t read = static_cast<std::uint8_t>(next[1]);
        std::ptrdiff_t length = 2;
        if (read >= 0x80) {
            if (end - next < 3 || static_cast<signed char>(next[2]) < 0) break;
            read = (read & 0x7FU) | std::uint32_t{static_cast<std::uint8_t>(next[2])} << 7;
            length = 3;
        }
        if (slot.shape == Shape::Int32) {
            const auto integer = static_cast<std::int32_t>(read);
            std::memcpy(value, &integer, sizeof integer);
        } else if (slot.shape == Shape::Bool && read <= 1) {
            *reinterpret_cast<bool*>(value) = read == 1;
        } else {
            break;
        }
        next += length;
    }
    return next;
}

/// Reads the fields of a message from `next` on, whatever they are.
[[gnu::noinline]] void ReadFieldsFrom(const Input& message, const char* next, const RecordType& level, void* record) {
    // The message's end and depth stay in memory, for the members' own reading; its cursor can stay in registers.
    Input in = message;
    in.MoveTo(next);
    // Loaded once: the stores into the record could otherwise be taken to change the table.
    const FieldSlot* const slots = level.slots.data();
    const std::size_t slotCount = level.slots.size();
    while (!in.AtEnd()) {
        const Tag tag = in.ReadTag();
        const FieldSlot slot = tag.number < slotCount ? slots[tag.number] : FieldSlot{};
        void* const value = static_cast<std::byte*>(record) + slot.offset;
        if (slot.place != 0 && ReadScalar(in, tag, slot, value)) continue;
        const char* const next = in.Next();
        in.MoveTo(slot.place == 0 ? SkipField(message, next, tag) : ReadMember(message, next, tag, level, slot, value));
    }
}

void ReadFields(const Input& message, const RecordType& level, void* record) {
    const char* const next =
        ReadLeadingNumbers(message.Next(), message.End(), level.slots.data(), level.slots.size(), record);
    if (next != message.End()) ReadFieldsFrom(message, next, level, record);
}

void ReadLevel(const Input& message, const RecordType& level, Draft& draft) {
    if (level.subtypes.empty()) return ReadFields(message, level, draft.As(level));
    Input in = message;
    while (!in.AtEnd()) {
        const Tag tag = in.ReadTag();
        const FieldSlot slot = tag.number < level.slots.size() ? level.slots[tag.number] : FieldSlot{};
        if (slot.shape == Shape::Subtype) {
            ReadLevel(in.ReadNested(tag), level.subtypes[slot.offset].type(), draft);
        } else {
            ReadField(in, tag, level, draft.As(level));
        }
    }
    draft.As(level);
}

/// Reads the fields of `level`, a record without subtypes, into a new record for `type`, a shared record, to hold.
/// `checked` says that `level` is known to be concrete and of the declared type.
std::shared_ptr<void> ReadNew(const Input& in, const RecordType& level, const ValueType& type, RecordPool* pool,
                              bool checked = false) {
    if (!checked) level.ExpectConcrete();
    std::shared_ptr<void> record = pool ? pool->Take(level) : nullptr;
    if (!record) record = level.Create();
    ReadFields(in, level, record.get());
    if (!checked) ExpectKin(level, type.record());
    return record;
}

/// Reads a message that holds nothing but the field of the subtype that its run met last into a new record of it, for
/// `type` to hold. Null, with nothing read, for any other message.
std::shared_ptr<void> ReadLastSubtype(const Input& in, const ValueType& type, RecordPool* pool,
                                      const LastSubtype& last) {
    if (!last.level || in.AtEnd()) return nullptr;
    Input ahead = in;
    const Tag tag = ahead.ReadTag();
    if (tag.number != last.number || tag.wire != Wire::Delimited) return nullptr;
    const Input nested = ahead.ReadNested(tag);
    if (!ahead.AtEnd()) return nullptr;
    return ReadNew(nested, *last.level, type, pool, true);
}

/// Reads a message that holds nothing but the field of one subtype of `root` without subtypes of its own, as a
/// config's records travel, straight into a new record of that subtype, as the general reading would make it, for
/// `type` to hold. Null, with nothing read, for any other message.
std::shared_ptr<void> ReadLoneSubtype(const Input& in, const RecordType& root, const ValueType& type, RecordPool* pool,
                                      LastSubtype* last) {
    if (last) {
        if (auto record = ReadLastSubtype(in, type, pool, *last)) return record;
    }
    Input ahead = in;
    if (ahead.AtEnd()) return nullptr;
    const Tag tag = ahead.ReadTag();
    if (tag.number >= root.slots.size() || tag.wire != Wire::Delimited) return nullptr;
    const FieldSlot slot = root.slots[tag.number];
    if (slot.shape != Shape::Subtype) return nullptr;
    const Input nested = ahead.ReadNested(tag);
    const RecordType& level = root.subtypes[slot.offset].type();
    if (!ahead.AtEnd() || !level.subtypes.empty() || !level.IsA(root)) return nullptr;

    auto record = ReadNew(nested, level, type, pool);
    if (last) *last = {tag.number, &level};
    return record;
}

/// Reads a shared record that nothing holds yet, where it is of a fixed class or holds nothing but the field of one
/// subtype, into a new record for `type` to hold. Null, with nothing read, for a record that needs the general reading.
std::shared_ptr<void> ReadNewRecord(const Input& in, const ValueType& type, RecordPool* pool, LastSubtype* last) {
    const RecordType& declared = type.record();
    if (IsFlat(declared)) return ReadNew(in, declared, type, pool);
    const RecordType& root = declared.Root();
    return root.subtypes.empty() ? nullptr : ReadLoneSubtype(in, root, type, pool, last);
}

void ReadRecord(const Input& in, const ValueType& type, void* value, RecordPool* pool, LastSubtype* last) {
    const RecordType& declared = type.record();
    const bool shared = type.kind == Kind::Shared;
    if (!shared && IsFlat(declared)) return ReadFields(in, declared, value);

    void* held = shared ? type.content(value) : nullptr;
    if (shared && !held) {
        // Nothing to merge into: a record of a fixed class is made at once and read straight away.
        if (auto record = ReadNewRecord(in, type, pool, last)) return type.hold(value, std::move(record));
    }
    Draft draft = shared ? Draft::Replaceable(held ? &declared.Concrete(type.heldClass(value)) : nullptr, held, pool)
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

void ReadElements(Input& in, Tag tag, const ValueType& type, void* list, RecordPool* pool) {
    const ValueType& element = *type.element;
    if (tag.wire != Wire::Delimited || !element.IsNumber()) {
        return ReadValue(in, tag, element, type.add(list), false, pool);
    }
    Input packed = in.ReadNested(tag);
    // The commonest lists, a std::vector of their element, filled without the general dispatch.
    if (&element == &ValueTypeOf<float> && ReadPackedFloats(packed, *static_cast<std::vector<float>*>(list))) return;
    if (&element == &ValueTypeOf<int>) return ReadPackedInt32s(packed, *static_cast<std::vector<int>*>(list));
    Reserve(type, list, packed.PackedCount(WireOf(element.kind)));
    while (!packed.AtEnd()) {
        ReadValue(packed, {tag.number, WireOf(element.kind)}, element, type.add(list), false);
    }
}

/// Reads every occurrence of one field of a message and skips the others; false when there was none.
bool ReadOnly(std::uint32_t number, Input in, const ValueType& type, void* value, bool strictMap = false,
              RecordPool* pool = nullptr) {
    bool found = false;
    while (!in.AtEnd()) {
        const Tag tag = in.ReadTag();
        if (tag.number == number) {
            ReadValue(in, tag, type, value, strictMap, pool);
            found = true;
        } else {
            in.Skip(tag);
        }
    }
    return found;
}

/// Reads the key of an entry that holds its key, then perhaps its value, and nothing else. Any other entry is left
/// to the general reading, which reads the key again.
bool ReadLoneKey(Input& entry, const ValueType& keyType, void* key) {
    Input ahead = entry;
    if (ahead.AtEnd()) return false;
    const Tag keyTag = ahead.ReadTag();
    if (keyTag.number != EntryKeyField) return false;
    ReadValue(ahead, keyTag, keyType, key, false);
    entry = ahead;
    if (ahead.AtEnd()) return true;
    const Tag valueTag = ahead.ReadTag();
    if (valueTag.number != EntryValueField) return false;
    ahead.Skip(valueTag);
    return ahead.AtEnd();
}

/// Reads an entry of a map with text keys that holds its key, as a text, then perhaps its value, and nothing else; the
/// key is read in place. Any other entry is left to the general reading, with nothing read.
bool ReadTextKeyedEntry(Input entry, const ValueType& type, void* map, bool strict, RecordPool* pool,
                        LastSubtype* last) {
    if (entry.AtEnd()) return false;
    const Tag keyTag = entry.ReadTag();
    if (keyTag.number != EntryKeyField || keyTag.wire != Wire::Delimited) return false;
    const std::string_view key = entry.ReadDelimited(keyTag);
    // The value's tag, and the input from its bytes on.
    std::optional<std::pair<Tag, Input>> value;
    if (!entry.AtEnd()) {
        const Tag valueTag = entry.ReadTag();
        if (valueTag.number != EntryValueField) return false;
        value.emplace(valueTag, entry);
        entry.Skip(valueTag);
        if (!entry.AtEnd()) return false;
    }
    bool added = false;
    void* element = type.putText(map, key, added);
    if (!added) {
        if (strict) throw CodecError("A map holds a key twice: " + std::string(key));
        type.element->reset(element);
    }
    if (!value) return true;
    if (type.element->kind == Kind::Shared) {
        const Input nested = value->second.ReadNested(value->first);
        // The element is new or was reset, and so holds no record: the subtype met last needs no look-up.
        if (last) {
            if (auto record = ReadLastSubtype(nested, *type.element, pool, *last)) {
                type.element->hold(element, std::move(record));
                return true;
            }
        }
        ReadRecord(nested, *type.element, element, pool, last);
    } else {
        ReadValue(value->second, value->first, *type.element, element, false, pool);
    }
    return true;
}

/// Reads an entry of a map from texts to numbers that holds its key, then perhaps its value, and nothing else.
bool ReadTextToNumber(Input entry, OrderedMap<std::string, int>& map, bool strict) {
    if (entry.AtEnd()) return false;
    const Tag keyTag = entry.ReadTag();
    if (keyTag.number != EntryKeyField || keyTag.wire != Wire::Delimited) return false;
    const std::string_view key = entry.ReadDelimited(keyTag);
    std::optional<int> number;
    if (!entry.AtEnd()) {
        const Tag valueTag = entry.ReadTag();
        if (valueTag.number != EntryValueField || valueTag.wire != Wire::Varint) return false;
        number = static_cast<int>(entry.ReadVarint());
        if (!entry.AtEnd()) return false;
    }
    const auto [found, added] = map.try_emplace(key);
    if (!added && strict) throw CodecError("A map holds a key twice: " + std::string(key));
    found->second = number.value_or(0);
    return true;
}

/// The key may follow the value, so it is fetched in a pass of its own and the value is read straight into the map.
void ReadEntry(Input entry, const ValueType& type, void* map, bool strict, RecordPool* pool, LastSubtype* last) {
    if (type.key == &ValueTypeOf<std::string> && type.element == &ValueTypeOf<int> &&
        ReadTextToNumber(entry, *static_cast<OrderedMap<std::string, int>*>(map), strict)) {
        return;
    }
    if (type.putText && ReadTextKeyedEntry(entry, type, map, strict, pool, last)) return;
    std::string textKey;
    int numberKey = 0;
    const bool byText = type.key->IsText();
    void* key = byText ? static_cast<void*>(&textKey) : &numberKey;
    Input rest = entry;
    if (ReadLoneKey(rest, *type.key, key)) {
        entry = rest;
    } else if (!ReadOnly(EntryKeyField, entry, *type.key, key) && strict && byText) {
        Fail("A map entry has no key");
    }

    bool added = false;
    void* element = type.put(map, key, added);
    if (!added) {
        if (strict) throw CodecError("A map holds a key twice: " + (byText ? textKey : std::to_string(numberKey)));
        type.element->reset(element);
    }
    ReadOnly(EntryValueField, entry, *type.element, element, false, pool);
}

void ReadValue(Input& in, Tag tag, const ValueType& type, void* value, bool strictMap, RecordPool* pool) {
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
        case Kind::Shared: return ReadRecord(in.ReadNested(tag), type, value, pool);
        case Kind::Optional: return ReadValue(in, tag, *type.element, type.add(value), strictMap);
        case Kind::List: return ReadElements(in, tag, type, value, pool);
        case Kind::Map: return ReadEntry(in.ReadNested(tag), type, value, strictMap, pool);
    }
}

/// How many entries of a root map are read before the map is made.
constexpr std::size_t MostReadAhead = 128;

/// An entry of a root map, read before the map holds it: its key views the message.
struct EntryAhead {
    std::string_view key;
    std::shared_ptr<void> record;  ///< null for an entry without a value
};

/// Reads an entry that holds its key, as a text, then perhaps its value, a shared record that `ReadNewRecord` reads,
/// and nothing else. False, with nothing read, for any other entry.
bool ReadEntryAhead(Input entry, const ValueType& element, RecordPool* pool, LastSubtype& last, EntryAhead& ahead) {
    if (entry.AtEnd()) return false;
    const Tag keyTag = entry.ReadTag();
    if (keyTag.number != EntryKeyField || keyTag.wire != Wire::Delimited) return false;
    ahead.key = entry.ReadDelimited(keyTag);
    if (entry.AtEnd()) return true;
    const Tag valueTag = entry.ReadTag();
    if (valueTag.number != EntryValueField || valueTag.wire != Wire::Delimited) return false;
    const Input nested = entry.ReadNested(valueTag);
    if (!entry.AtEnd()) return false;
    ahead.record = ReadNewRecord(nested, element, pool, &last);
    return ahead.record != nullptr;
}

/// The entries of a run read ahead, made one by one as they are read: made all at once, they would cost a small config
/// more than its map.
class EntriesAhead {
public:
    EntriesAhead() = default;
    EntriesAhead(const EntriesAhead&) = delete;
    EntriesAhead& operator=(const EntriesAhead&) = delete;
    ~EntriesAhead() { std::destroy_n(Entries(), _count); }

    /// A new last entry; at most `MostReadAhead`.
    EntryAhead& Add() { return *std::construct_at(Entries() + _count++); }
    /// Forgets the last entry.
    void DropLast() { std::destroy_at(Entries() + --_count); }

    /// Puts the entries in the map, with room for `count` in all.
    void PutInto(const ValueType& type, void* map, std::size_t count) {
        Reserve(type, map, count);
        for (EntryAhead& entry : std::span(Entries(), _count)) {
            bool added = false;
            void* const element = type.putText(map, entry.key, added);
            if (!added) throw CodecError("A map holds a key twice: " + std::string(entry.key));
            if (entry.record) type.element->hold(element, std::move(entry.record));
        }
    }

private:
    EntryAhead* Entries() { return std::launder(reinterpret_cast<EntryAhead*>(_room)); }

    alignas(EntryAhead) std::byte _room[MostReadAhead * sizeof(EntryAhead)];
    std::size_t _count = 0;
};

/// Reads a run of entries of an empty root map of texts to shared records, as a config is, that is no longer than
/// `MostReadAhead`: its records first, and then its entries. The map's tables are some kilobytes at a hundred records,
/// and so past the allocator's cache of each thread: allocated first, they would sweep together what the frees before
/// left for the records' texts, lists and maps, which would then all take the allocator's slow path. False, with
/// nothing read, for any other run.
bool ReadRecordsAhead(Input& in, Tag tag, const ValueType& type, void* map) {
    if (!type.putText || type.element->kind != Kind::Shared || tag.wire != Wire::Delimited || !type.isEmpty(map)) {
        return false;
    }
    const std::size_t count = RunLength(in, tag, MostReadAhead + 1);
    if (count > MostReadAhead) return false;

    RecordPool records(*type.element);
    RecordPool* const pool = records.For(count);
    LastSubtype last;
    EntriesAhead ahead;
    for (std::size_t read = 0; read < count; ++read) {
        const Input entry = in.ReadNested(read == 0 ? tag : in.ReadTag());
        if (!ReadEntryAhead(entry, *type.element, pool, last, ahead.Add())) {
            // Read as any other entry, as are those after it, once those before it are in the map.
            ahead.DropLast();
            ahead.PutInto(type, map, count);
            ReadEntry(entry, type, map, true, pool, &last);
            for (++read; read < count; ++read) ReadEntry(in.ReadNested(in.ReadTag()), type, map, true, pool, &last);
            return true;
        }
    }
    ahead.PutInto(type, map, count);
    return true;
}

/// The elements of a root list or map, which travel as field 1, and which a strict map must key.
void ReadRoot(Input in, const ValueType& type, void* value) {
    while (!in.AtEnd()) {
        const Tag tag = in.ReadTag();
        if (tag.number != RootElementField) {
            in.Skip(tag);
        } else if (tag.wire == Wire::Delimited && type.kind == Kind::List && type.element->IsNumber()) {
            ReadValue(in, tag, type, value, true);
        } else if (type.kind != Kind::Map || !ReadRecordsAhead(in, tag, type, value)) {
            // A root is most often one run of the whole message: counted whole, its list or map grows once.
            ReadRun(in, tag, type, value, true, std::numeric_limits<std::size_t>::max());
        }
    }
}

}  // namespace

void FailTooDeep() { throw CodecError("Messages nest too deeply"); }

void Merge(const ValueType& type, void* value, ByteSpan bytes) {
    const Input in(AsText(bytes), 0);
    try {
        if (type.kind == Kind::List || type.kind == Kind::Map) {
            ReadRoot(in, type, value);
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
