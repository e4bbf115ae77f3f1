/*
 * Writes a flat record as the bytes of its JSON text, with Base64 on top if wanted, and reads it
 * back from that JSON or from an MS-NRBF stream. A leading brace selects JSON; anything else goes
 * to a LegacyReader, which walks the bytes once from front to back, so each read relies on the one
 * before it having consumed exactly its own bytes. The reader reports trouble by throwing, and
 * ByteArrayToObject turns that into a null Data.
 */
#include "util/GenericSerialization.h"

#include "util/ByteReader.h"

namespace QFN::GenericSerialization {
namespace {

/// Reads the part of MS-NRBF that one object of flags, numbers, texts and enums needs, and throws at anything else.
class LegacyReader {
public:
    explicit LegacyReader(ByteSpan bytes) : _bytes(bytes) {}

    Data ReadRoot(std::string_view className) {
        Require(_bytes.Byte() == Header);
        // The rest of the header record is four 32-bit fields, none of which is needed here.
        _bytes.Take(16);
        Require(NextRecord() == ClassWithMembersAndTypes);
        const Layout layout = ReadLayout();
        // Without a separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
        // is compared. "Game.Save+Slot" is compared as "Slot".
        Require(layout.name.substr(layout.name.find_last_of(".+") + 1) == className);
        Data record = Data::Map{};
        // The values follow in the order of the declared members and carry no names, so this order
        // must be kept.
        for (const Member& member : layout.members)
            record.Set(member.name, member.primitive ? ReadPrimitive(*member.primitive) : ReadValueRecord());
        return record;
    }

private:
    enum Record { Header = 0, ClassWithMembersAndTypes = 5, String = 6, Reference = 9, Null = 10, Library = 12 };
    enum MemberKind { Primitive = 0, Text = 1, Class = 4 };
    enum PrimitiveType { Boolean = 1, Int32 = 8, Single = 11 };

    struct Member {
        std::string_view name;
        // The type code of a value stored without a record tag. Empty for texts and enums, whose
        // values come as records of their own.
        std::optional<uint8_t> primitive;
    };
    struct Layout {
        std::string_view name;
        std::vector<Member> members;
    };

    static void Require(bool condition) {
        if (!condition) throw std::invalid_argument("Not a flat record");
    }

    uint32_t ReadWord() { return _bytes.LittleEndian(4); }

    std::string_view ReadText() {
        size_t length = 0;
        // The length comes in groups of 7 bits, lowest first, and a set high bit announces another
        // byte: 0xAC 0x02 is 44 + 2 * 128 = 300. Five bytes are the limit.
        for (int shift = 0;; shift += 7) {
            Require(shift < 35);
            const uint8_t part = _bytes.Byte();
            length |= size_t{part & 0x7Fu} << shift;
            if (part < 0x80) return AsText(_bytes.Take(length));
        }
    }

    /// An automatic property is stored as "<Name>k__BackingField".
    std::string_view ReadMemberName() {
        const std::string_view name = ReadText();
        return name.starts_with('<') ? name.substr(1, name.find('>') - 1) : name;
    }

    uint8_t NextRecord() {
        uint8_t record = _bytes.Byte();
        for (; record == Library; record = _bytes.Byte()) {
            ReadWord();
            ReadText();
        }
        return record;
    }

    Layout ReadLayout() {
        ReadWord();
        Layout layout{ReadText()};
        for (uint32_t count = ReadWord(); count > 0; --count) layout.members.push_back({ReadMemberName()});
        // The kinds stand together in one block, and the details of the members that need them
        // follow in the same order. Texts have no details.
        const ByteSpan kinds = _bytes.Take(layout.members.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == Primitive) {
                layout.members[i].primitive = _bytes.Byte();
            } else if (kinds[i] == Class) {
                ReadText();
                ReadWord();
            } else {
                Require(kinds[i] == Text);
            }
        }
        ReadWord();
        return layout;
    }

    Data ReadPrimitive(uint8_t type) {
        if (type == Boolean) return _bytes.Byte() != 0;
        if (type == Int32) return static_cast<int32_t>(ReadWord());
        Require(type == Single);
        return std::bit_cast<float>(ReadWord());
    }

    Data ReadValueRecord() {
        switch (NextRecord()) {
            case Null: return {};
            // Only texts are remembered, so a reference to another object makes at() throw, which
            // ends as a null result.
            case Reference: return _texts.at(ReadWord());
            case String: {
                // The id comes first in the stream but needs a statement of its own: an assignment
                // evaluates its right side first, so reading both in one would swap them.
                const uint32_t id = ReadWord();
                return _texts[id] = ReadText();
            }
            case ClassWithMembersAndTypes: {
                // An enum is a class of one number.
                const Layout layout = ReadLayout();
                Require(layout.members.size() == 1 && layout.members[0].primitive == Int32);
                return ReadPrimitive(Int32);
            }
            default: throw std::invalid_argument("Not a flat record");
        }
    }

    ByteReader _bytes;
    // The texts read so far by object id, as views into the input, which must outlive the reader.
    std::map<uint32_t, std::string_view> _texts;
};

bool IsFlat(const Data& record) {
    return record.IsMap() && std::ranges::none_of(record.AsMap(), [](const auto& field) {
               return field.second.IsMap() || field.second.IsList();
           });
}

}  // namespace

Bytes ObjectToByteArray(const Data& record) { return ToBytes(record.ToJson()); }

std::string ObjectToBase64(const Data& record) { return ToBase64(ObjectToByteArray(record)); }

Data ByteArrayToObject(ByteSpan bytes, std::string_view className) {
    // An MS-NRBF stream starts with a zero byte, so the two forms cannot be confused. The class
    // name plays no part for JSON.
    if (AsText(bytes).starts_with('{')) {
        const auto record = Data::FromJson(AsText(bytes));
        return record && IsFlat(*record) ? *record : Data();
    }
    try {
        return LegacyReader(bytes).ReadRoot(className);
    } catch (const std::logic_error&) {
        return {};
    }
}

Data Base64ToObject(std::string_view base64, std::string_view className) {
    const auto bytes = FromBase64(base64);
    return bytes ? ByteArrayToObject(*bytes, className) : Data();
}

}  // namespace QFN::GenericSerialization
