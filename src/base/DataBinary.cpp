// The binary form of Data: a kind byte, then the value. Counts and whole numbers are zigzag varints.
#include "base/Data.h"

namespace QFN {
namespace {

void WriteNumber(Bytes& out, int64_t number) {
    // Zigzag puts the sign in the lowest bit, so small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3.
    uint64_t rest = static_cast<uint64_t>(number) << 1 ^ static_cast<uint64_t>(number >> 63);
    // Seven bits go out at a time, lowest first, and the top bit says that more follow. 300
    // becomes 600 by zigzag and is written as 216, 4.
    for (; rest >= 128; rest >>= 7) out.push_back(static_cast<uint8_t>(rest | 128));
    out.push_back(static_cast<uint8_t>(rest));
}

void WriteText(Bytes& out, std::string_view text) {
    WriteNumber(out, std::ssize(text));
    out.insert(out.end(), text.begin(), text.end());
}

void Write(Bytes& out, const Data& data) {
    // The kind byte is the enum's position, which is also the variant's index, so reordering the
    // kinds changes what existing bytes mean.
    out.push_back(static_cast<uint8_t>(data.GetKind()));
    switch (data.GetKind()) {
        case Data::Kind::Null: return;
        case Data::Kind::Bool: return WriteNumber(out, data.AsBool());
        case Data::Kind::Int: return WriteNumber(out, data.AsInt());
        // The bit pattern travels as a whole number, so the double comes back exactly.
        case Data::Kind::Float: return WriteNumber(out, std::bit_cast<int64_t>(data.AsDouble()));
        case Data::Kind::String: return WriteText(out, data.AsString());
        case Data::Kind::List:
            WriteNumber(out, std::ssize(data.AsList()));
            for (const Data& item : data.AsList()) Write(out, item);
            return;
        case Data::Kind::Map:
            WriteNumber(out, std::ssize(data.AsMap()));
            for (const auto& [key, value] : data.AsMap()) {
                WriteText(out, key);
                Write(out, value);
            }
    }
}

// A cursor over the input: each read cuts bytes off the front of `_rest`, and reading past the end
// throws. The bytes must outlive the reader, since nothing is copied until a Data is built.
class Reader {
public:
    explicit Reader(ByteSpan bytes) : _rest(bytes) {}

    Data Value(int depth) {
        // Checked before each value, this bounds the recursion however the input is nested.
        if (depth > Data::MaxDepth) Damaged();
        switch (static_cast<Data::Kind>(Take(1)[0])) {
            case Data::Kind::Null: return {};
            case Data::Kind::Bool: return Number() != 0;
            case Data::Kind::Int: return Number();
            case Data::Kind::Float: return std::bit_cast<double>(Number());
            case Data::Kind::String: return Text();
            case Data::Kind::List: {
                Data::List list;
                // The list grows item by item and the count reserves nothing, so a huge count in a
                // short input ends in Damaged once the bytes run out. A count of zero or less
                // gives an empty list.
                for (int64_t left = Number(); left > 0; --left) list.push_back(Value(depth + 1));
                return list;
            }
            case Data::Kind::Map: {
                Data::Map map;
                for (int64_t left = Number(); left > 0; --left) {
                    // The key needs a statement of its own: as two arguments of one call, key and
                    // value could be read in either order.
                    const std::string_view key = Text();
                    map.insert_or_assign(key, Value(depth + 1));
                }
                return map;
            }
        }
        // Reached when the kind byte matches no kind.
        Damaged();
    }

private:
    [[noreturn]] static void Damaged() { throw DataError("The data is damaged"); }

    ByteSpan Take(size_t count) {
        if (count > _rest.size()) Damaged();
        return std::exchange(_rest, _rest.subspan(count)).first(count);
    }

    int64_t Number() {
        uint64_t value = 0;
        // Ten bytes at most, with shifts 0 to 63; if the tenth still announces another, the number
        // is rejected.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t byte = Take(1)[0];
            value |= uint64_t{byte & 127u} << shift;
            if (byte < 128) return static_cast<int64_t>(value >> 1 ^ (0 - (value & 1)));
        }
        Damaged();
    }

    // A negative length turns into an enormous size_t, which Take refuses.
    std::string_view Text() { return AsText(Take(static_cast<size_t>(Number()))); }

    ByteSpan _rest;
};

}  // namespace

Bytes Data::ToBinary() const {
    Bytes bytes;
    Write(bytes, *this);
    return bytes;
}

Data Data::FromBinary(ByteSpan bytes) { return Reader(bytes).Value(0); }

}  // namespace QFN
