/*
 * Writes sample data into a value by walking its description: Fill dispatches on the kind and
 * calls itself for contents, elements and record members until it reaches plain values. One
 * counter runs through the whole walk and supplies the numbers, texts and map keys. The list of
 * open record types stops the walk where a type contains itself.
 */
#include <algorithm>

#include "codec/Reflection.h"

namespace QFN::Codec {
namespace {

constexpr int ElementsPerCollection = 2;

class Filler {
public:
    void Fill(const ValueType& type, void* value) {
        // Odd, so that it is not zero in a member of any width.
        const int number = _next += 2;
        switch (type.kind) {
            case Kind::Bool: *static_cast<bool*>(value) = true; return;
            // Multiples of three turn negative, so signed members get both signs: successive
            // numbers give -3, 5, 7, -9.
            case Kind::Signed: return type.StoreInteger(value, number % 3 == 0 ? -number : number);
            case Kind::Unsigned: return type.StoreInteger(value, number);
            case Kind::Float: *static_cast<float*>(value) = static_cast<float>(number) / 2; return;
            case Kind::Double: *static_cast<double*>(value) = static_cast<double>(number) / 4; return;
            case Kind::String:
            case Kind::OptionalString: return type.StoreText(value, "text" + std::to_string(number));
            case Kind::Bytes: *static_cast<Bytes*>(value) = {0, static_cast<std::uint8_t>(number), 0xFF}; return;
            case Kind::Record: return FillRecord(type.record(), value);
            case Kind::Optional: return Fill(*type.element, type.add(value));
            case Kind::Shared: return FillShared(type, value);
            case Kind::List:
            case Kind::Map:
                for (int count = 0; count < ElementsPerCollection; ++count)
                    Fill(*type.element, AddElement(type, value));
        }
    }

private:
    /// A record inside one of its own type stays empty, which ends the recursion.
    void FillRecord(const RecordType& type, void* record) {
        if (std::ranges::count(_open, &type) > 0) return;
        _open.push_back(&type);
        for (const Field* field : type.AllFields()) Fill(*field->type, field->In(record));
        // Closed again, so that a sibling of the same type is still filled; only nesting is cut
        // short.
        _open.pop_back();
    }

    // An abstract declared type gives way to its first subtype, level by level; `at` throws where
    // there is none.
    void FillShared(const ValueType& type, void* value) {
        const RecordType* concrete = &type.record();
        while (!concrete->IsConcrete()) concrete = &concrete->subtypes.at(0).type();
        std::shared_ptr<void> record = concrete->Create();
        FillRecord(*concrete, record.get());
        type.hold(value, std::move(record));
    }

    void* AddElement(const ValueType& type, void* collection) {
        if (type.kind == Kind::List) return type.add(collection);
        // Keys draw on the same counter, so the second entry cannot land on the first: a map from
        // text to int, filled alone, gets key5 = 7 and key9 = 11.
        const int number = _next += 2;
        const std::string text = "key" + std::to_string(number);
        bool added = false;
        return type.key->IsText() ? type.put(collection, &text, added) : type.put(collection, &number, added);
    }

    int _next = 1;
    std::vector<const RecordType*> _open;
};

}  // namespace

void FillEveryField(const ValueType& type, void* value) { Filler().Fill(type, value); }

}  // namespace QFN::Codec
