/*
 * Checks, writes and converts FlatBuffers buffers at run time, led by a TableSchema instead of
 * generated code. Open runs BufferCheck over the bytes and then hands out a Table that shares
 * them; the views do no bounds checks against the buffer's end, so they rely on this. Write sends
 * Data through BufferWriter, and ToData turns a table back into Data. WithTypeOf links the two
 * worlds: it turns a field's kind into a C++ type for the templates.
 */
#include "config_tables/TableSchema.h"

#include <flatbuffers/flatbuffers.h>

#include "base/Data.h"
#include "config_tables/Table.h"

namespace FBConfig {

using namespace QFN;

namespace {

using Offset = flatbuffers::Offset<void>;

/// Calls `action` with a zero of the kind's C++ type.
auto WithTypeOf(FieldKind kind, auto action) {
    // The action is compiled for all the kinds, whichever one is passed, so it must accept each
    // type and return the same type for all of them. Callers sort out the cases with `if
    // constexpr`.
    switch (kind) {
        case FieldKind::Bool: return action(bool{});
        case FieldKind::Int: return action(int{});
        case FieldKind::Long: return action(int64_t{});
        case FieldKind::Float: return action(float{});
        case FieldKind::Double: return action(double{});
        case FieldKind::String: return action(std::string_view{});
        case FieldKind::Table: return action(Table{});
    }
}

// Relies on the order of FieldKind: the number kinds must come before String.
bool IsNumber(FieldKind kind) { return kind < FieldKind::String; }

size_t WidthOf(FieldKind kind) {
    return IsNumber(kind) ? WithTypeOf(kind, [](auto zero) { return sizeof zero; }) : sizeof(Offset);
}

// A list field is stored as a 4-byte offset, whatever its elements are. The overload for a kind
// gives the width of one element.
size_t WidthOf(const FieldSchema& field) { return field.isList ? sizeof(Offset) : WidthOf(field.kind); }

flatbuffers::voffset_t EntryOf(const FieldSchema& field) { return flatbuffers::FieldIndexToOffset(field.id); }

/// Checks that everything a view can reach lies inside the buffer. Places are counted from its start.
class BufferCheck {
public:
    // Borrows the bytes, which must outlive the check.
    explicit BufferCheck(ByteSpan bytes) : _start(bytes.data()), _verifier(bytes.data(), bytes.size()) {}

    bool TableBehind(size_t offset, const TableSchema& schema) {
        const uint8_t* table = Follow(offset);
        if (!table || !_verifier.VerifyTableStart(table)) return false;
        for (const FieldSchema& field : schema.fields) {
            const size_t at =
                reinterpret_cast<const flatbuffers::Table*>(table)->GetOptionalFieldOffset(EntryOf(field));
            // An entry of 0 means an absent field, which is fine unless the field is the key.
            if (at == 0 ? field.isKey : !FieldAt(table - _start + at, field)) return false;
        }
        // Takes back the nesting level that VerifyTableStart counted. Without it, tables side by
        // side would add up and run into the verifier's depth limit.
        return _verifier.EndTable();
    }

private:
    const uint8_t* Follow(size_t offset) const {
        // VerifyOffset gives 0 for an offset that is zero or leads outside the buffer, so 0 can
        // stand for failure.
        const size_t distance = _verifier.VerifyOffset(offset);
        return distance == 0 ? nullptr : _start + offset + distance;
    }

    bool ValueAt(size_t at, const FieldSchema& field) {
        if (field.table) return TableBehind(at, field.table());
        if (IsNumber(field.kind)) return _verifier.Verify(at, WidthOf(field.kind));
        const uint8_t* text = Follow(at);
        return text && _verifier.VerifyString(reinterpret_cast<const flatbuffers::String*>(text));
    }

    bool FieldAt(size_t at, const FieldSchema& field) {
        if (!field.isList) return ValueAt(at, field);
        const uint8_t* list = Follow(at);
        size_t end = 0;
        if (!list || !_verifier.VerifyVectorOrString(list, WidthOf(field.kind), &end)) return false;
        if (IsNumber(field.kind)) return true;
        // The offsets start after the 4-byte length: a list of 3 at place 40 has them at 44, 48
        // and 52, and `end` is 56.
        for (size_t item = list - _start + sizeof(uint32_t); item < end; item += sizeof(Offset)) {
            if (!ValueAt(item, field)) return false;
        }
        return true;
    }

    const uint8_t* _start;
    flatbuffers::Verifier _verifier;
};

template <class T>
T NumberFrom(const Data& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        // An integer that is too large is refused, not cut: 3000000000 fails for an Int field. A
        // Float field, in contrast, rounds without notice.
        if (!std::in_range<T>(value.AsInt())) value.Fail(fmt::format("{} does not fit the field", value.AsInt()));
        return static_cast<T>(value.AsInt());
    } else {
        return static_cast<T>(value.AsDouble());
    }
}

/// The value given for each field of the schema, or null.
std::vector<const Data*> ValuesByField(const TableSchema& schema, const Data& data) {
    std::vector<const Data*> values(schema.fields.size());
    if (data.IsList()) {
        // A list gives values by position and may be shorter than the schema; the remaining fields
        // then count as not given.
        if (data.AsList().size() > values.size())
            data.Fail(fmt::format("{} has only {} fields", schema.name, values.size()));
        // These pointers lead into `data`, which must outlive the result.
        std::ranges::transform(data.AsList(), values.begin(), [](const Data& value) { return &value; });
    } else {
        for (const auto& [name, value] : data.AsMap()) {
            const auto field = std::ranges::find(schema.fields, name, &FieldSchema::name);
            if (field == schema.fields.end()) value.Fail(fmt::format("{} has no field {}", schema.name, name));
            values[field - schema.fields.begin()] = &value;
        }
    }
    // A null that was written out counts the same as a field left out.
    std::ranges::replace_if(values, [](const Data* value) { return value && value->IsNull(); }, nullptr);
    return values;
}

class BufferWriter {
public:
    Bytes Finish(const TableSchema& schema, const Data& data) {
        _builder.Finish(WriteTable(schema, data));
        return {_builder.GetBufferPointer(), _builder.GetBufferPointer() + _builder.GetSize()};
    }

private:
    Offset WriteTable(const TableSchema& schema, const Data& data) {
        const std::vector<const Data*> values = ValuesByField(schema, data);
        // Texts, lists and nested tables must be finished before StartTable, because the builder
        // cannot nest them. This pass collects their offsets, and the table is built afterwards.
        std::vector<Offset> offsets(values.size());
        for (size_t index = 0; index < values.size(); ++index) {
            const FieldSchema& field = schema.fields[index];
            if (!values[index]) {
                // The message shows the vtable entry, not the id: field 0 is reported as 4.
                if (field.isKey) data.Fail(fmt::format("FlatBuffers: field {} must be set", EntryOf(field)));
            } else if (field.isList) {
                offsets[index] = WriteList(field, *values[index]);
            } else if (!IsNumber(field.kind)) {
                offsets[index] = WriteTextOrTable(field, *values[index]);
            }
        }

        // The layout of generated builders: widest fields first, and within a width the last field first.
        const flatbuffers::uoffset_t start = _builder.StartTable();
        for (const size_t width : {8, 4, 1}) {
            for (size_t index = values.size(); index-- > 0;) {
                const FieldSchema& field = schema.fields[index];
                // Fields of other widths are passed over, so a new kind that is, say, 2 bytes wide
                // needs its width in the loop above.
                if (!values[index] || WidthOf(field) != width) continue;
                // Only numbers still have a null offset here, since whatever the first pass wrote
                // has a nonzero one.
                offsets[index].IsNull() ? AddNumber(field, *values[index])
                                        : _builder.AddOffset(EntryOf(field), offsets[index]);
            }
        }
        return _builder.EndTable(start);
    }

    void AddNumber(const FieldSchema& field, const Data& value) {
        WithTypeOf(field.kind, [&]<class T>(T zero) {
            // The zero is passed as the default, and the builder does not store a value equal to
            // it. Such a number later reads as 0 but does not show up in ToData.
            if constexpr (std::is_arithmetic_v<T>) _builder.AddElement(EntryOf(field), NumberFrom<T>(value), zero);
        });
    }

    Offset WriteTextOrTable(const FieldSchema& field, const Data& value) {
        return field.table ? WriteTable(field.table(), value) : _builder.CreateString(value.AsString()).Union();
    }

    Offset WriteList(const FieldSchema& field, const Data& list) {
        // Lets a map stand for a list of pair tables: {"a": 5} becomes [["a", 5]], where each
        // inner list fills the pair's fields by position.
        if (list.IsMap() && field.table && field.table().fields.front().name == "Key") {
            Data::List pairs;
            for (const auto& [key, value] : list.AsMap()) pairs.emplace_back(Data::List{key, value});
            return WriteList(field, pairs);
        }
        return WithTypeOf(field.kind, [&]<class T>(T) {
            std::vector<std::conditional_t<std::is_arithmetic_v<T>, T, Offset>> items;
            for (const Data& item : list.AsList()) {
                if (item.IsNull()) item.Fail("A list cannot hold an empty element");
                if constexpr (std::is_arithmetic_v<T>) {
                    items.push_back(NumberFrom<T>(item));
                } else {
                    items.push_back(WriteTextOrTable(field, item));
                }
            }
            // The items are complete by now, as no text or table may be created while the vector
            // is being written.
            return _builder.CreateVector(items).Union();
        });
    }

    flatbuffers::FlatBufferBuilder _builder;
};

Data FieldToData(const Table& table, const FieldSchema& field) {
    return WithTypeOf(field.kind, [&]<class T>(T) -> Data {
        const auto convert = [&](const T& value) -> Data {
            if constexpr (std::is_same_v<T, Table>) {
                // Nested tables go through their own schema, so the conversion descends as far as
                // the data does.
                return field.table().ToData(value);
            } else {
                return value;
            }
        };
        if (!field.isList) return convert(table.Read<T>(field.id));
        Data::List items;
        for (const T& item : table.Read<Vector<T>>(field.id)) items.push_back(convert(item));
        return items;
    });
}

}  // namespace

const TableSchema* TableSchema::Find(std::string_view name) {
    const auto found = std::ranges::find(All(), name, &TableSchema::name);
    return found == All().end() ? nullptr : *found;
}

Table TableSchema::Open(Bytes bytes) const {
    // The size is tested first, because the verifier must not be given a buffer beyond that limit.
    // The root offset lies at place 0.
    if (bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE || !BufferCheck(bytes).TableBehind(0, *this))
        throw BufferError("The buffer is truncated or damaged");
    const auto buffer = std::make_shared<const Bytes>(std::move(bytes));
    // The pointer shows the root table but owns the whole buffer, so any view made from it keeps
    // all the bytes alive.
    return Table(View::Place(buffer, flatbuffers::GetRoot<uint8_t>(buffer->data())));
}

Bytes TableSchema::Write(const Data& fields) const { return BufferWriter().Finish(*this, fields); }

Data TableSchema::ToData(const Table& table) const {
    Data::Map members;
    for (const FieldSchema& field : fields) {
        // Absent fields are left out of the map instead of appearing as zero or empty.
        if (table.Holds(field.id)) members[field.name] = FieldToData(table, field);
    }
    return members;
}

}  // namespace FBConfig
