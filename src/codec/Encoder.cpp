/*
 * Serialises a value to protobuf wire format by walking run-time type descriptions alongside an
 * untyped pointer to the data. All output is appended to one buffer: WriteValue picks the form for
 * a kind, lists and maps call back into it for their elements, and records go through WriteLevel,
 * which visits their fields. Bodies that need a length prefix pass through WriteNested, which also
 * tracks the nesting depth. Problems are reported by throwing CodecError.
 */
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <protozero/varint.hpp>

#include "codec/Codec.h"
#include "codec/Wire.h"

namespace QFN::Codec {
namespace {

static_assert(std::endian::native == std::endian::little, "Fixed-width numbers are copied as they lie in memory");

class Encoder {
public:
    Bytes Run(const ValueType& type, const void* value) {
        if (type.kind == Kind::List || type.kind == Kind::Map) {
            // A root list or map has no enclosing field, so its elements go out as repeats of
            // RootElementField; an empty one yields no bytes. A root record gets neither tag nor
            // length.
            WriteValue(RootElementField, type, value, {.strictMap = true});
        } else if (type.record && type.IsPresent(value)) {
            WriteRecord(type, value);
        } else {
            throw CodecError("The root of a message must be a record, a list or a map");
        }
        return std::move(_out);
    }

private:
    void WriteVarint(std::uint64_t number) {
        char bytes[protozero::max_varint_length];
        WriteRaw(bytes, static_cast<std::size_t>(protozero::add_varint_to_buffer(bytes, number)));
    }

    void WriteRaw(const void* data, std::size_t size) {
        const auto* first = static_cast<const Bytes::value_type*>(data);
        _out.insert(_out.end(), first, first + size);
    }

    void WriteTag(std::uint32_t number, Wire wire) {
        // The shift is done in 32 bits, so the top WireBits bits of a field number must be clear
        // or they are lost.
        WriteVarint(number << WireBits | static_cast<std::uint32_t>(wire));
    }

    void WriteDelimited(const auto& content) {
        WriteVarint(content.size());
        WriteRaw(content.data(), content.size());
    }

    /// The length is known only after the body, so it is appended and then rotated to the front.
    void WriteNested(const auto& writeBody) {
        _depth = Deeper(_depth);
        // Offsets are kept instead of iterators because the body may reallocate the buffer. With
        // start 10 and a 5-byte body, end is 15; the one-byte length lands at 15 and the rotation
        // moves it to 10, with the body at 11 to 15.
        const auto start = std::ssize(_out);
        writeBody();
        const auto end = std::ssize(_out);
        WriteVarint(static_cast<std::uint64_t>(end - start));
        std::rotate(_out.begin() + start, _out.begin() + end, _out.end());
        --_depth;
    }

    void WriteValue(std::uint32_t number, const ValueType& type, const void* value, const FieldOptions& options) {
        switch (type.kind) {
            // These three kinds return before a tag is written: an optional reuses the number for
            // its content, while lists and maps write a tag per element or entry.
            case Kind::Optional: return WriteValue(number, *type.element, type.content(value), options);
            case Kind::List: return WriteList(number, type, value, options);
            case Kind::Map: return WriteMap(number, type, value, options);
            default: WriteTag(number, WireOf(type.kind));
        }
        switch (type.kind) {
            case Kind::Bool: return WriteVarint(*static_cast<const bool*>(value));
            // There is no zigzag step: a negative number is widened to 64 bits, so -1 takes ten
            // bytes.
            case Kind::Signed:
            case Kind::Unsigned: return WriteVarint(static_cast<std::uint64_t>(type.LoadInteger(value)));
            case Kind::Float: return WriteRaw(value, sizeof(float));
            case Kind::Double: return WriteRaw(value, sizeof(double));
            case Kind::String:
            case Kind::OptionalString: return WriteDelimited(type.LoadText(value));
            case Kind::Bytes: return WriteDelimited(*static_cast<const Bytes*>(value));
            default: return WriteNested([&] { WriteRecord(type, value); });
        }
    }

    void WriteList(std::uint32_t number, const ValueType& type, const void* list, const FieldOptions& options) {
        type.forEach(list, [&](const void*, const void* element) {
            // Tests presence, not default, since dropping a default element would shift the ones
            // after it.
            if (type.element->IsPresent(element)) {
                WriteValue(number, *type.element, element, {});
            } else if (!options.skipAbsent) {
                throw CodecError(fmt::format("The list in field {} holds an absent element", number));
            }
        });
    }

    void WriteMap(std::uint32_t number, const ValueType& type, const void* map, const FieldOptions& options) {
        const auto writeHalf = [&](std::uint32_t half, const ValueType& halfType, const void* value) {
            // A dropped half does not drop the entry: with both halves left out, a tag and a zero
            // length still stand for it.
            const bool written = options.strictMap ? halfType.IsPresent(value) : !halfType.IsDefault(value);
            if (written) WriteValue(half, halfType, value, {});
        };
        type.forEach(map, [&](const void* key, const void* element) {
            WriteTag(number, Wire::Delimited);
            WriteNested([&] {
                writeHalf(EntryKeyField, *type.key, key);
                writeHalf(EntryValueField, *type.element, element);
            });
        });
    }

    void WriteRecord(const ValueType& type, const void* value) {
        const auto [concrete, record] = type.RecordIn(value);
        WriteLevel(concrete.Root(), concrete, record);
    }

    // Writes from the root type down to the concrete one, each subtype nested in its parent's body
    // ahead of the parent's own fields. For A, B, C with C concrete, A's body holds B's, which
    // holds C's. Levels are compared by address, and the same record pointer serves them all.
    void WriteLevel(const RecordType& level, const RecordType& concrete, const void* record) {
        if (&level != &concrete) {
            const auto next = std::ranges::find_if(
                level.subtypes, [&](const SubtypeField& subtype) { return concrete.IsA(subtype.type()); });
            if (next == level.subtypes.end()) throw CodecError("Unexpected sub-type: " + concrete.FullName());
            WriteTag(next->number, Wire::Delimited);
            WriteNested([&] { WriteLevel(next->type(), concrete, record); });
        }
        for (const Field& field : level.fields) {
            const void* value = field.In(record);
            if (!field.type->IsDefault(value)) WriteValue(field.number, *field.type, value, field.options);
        }
    }

    Bytes _out;
    int _depth = 0;
};

}  // namespace

// A new encoder per call starts with an empty buffer and zero depth; Run moves the buffer out, so
// an encoder serves one message.
Bytes Encode(const ValueType& type, const void* value) { return Encoder().Run(type, value); }

}  // namespace QFN::Codec
