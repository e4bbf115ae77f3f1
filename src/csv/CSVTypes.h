// The handlers that turn one member of a record into a cell's text and back.
#pragma once

#include "codec/Schema.h"

namespace QFN::CSVSerialization {

class ICSVType {
public:
    virtual ~ICSVType() = default;

    /// Fills the first header line.
    [[nodiscard]] virtual std::string_view TypeName() const = 0;
    [[nodiscard]] virtual std::string_view GetPropetyName(const Codec::Field& field) const = 0;
    [[nodiscard]] virtual bool IsMatch(const Codec::Field& field) const = 0;

    [[nodiscard]] virtual std::string Serialize(const Codec::Field& field, const void* record) const = 0;
    /// Sets the member, or throws CSVParseException.
    virtual void Deserialize(std::string_view data, const Codec::Field& field, void* record) const = 0;
};

/// Spells a value as the codec's `ToText` does.
class CSVTypeBase : public ICSVType {
public:
    class CSVParseException : public std::runtime_error {
    public:
        CSVParseException(std::string_view data, std::string_view destinationType);
    };

    [[nodiscard]] std::string_view TypeName() const override { return _typeName; }
    [[nodiscard]] std::string_view GetPropetyName(const Codec::Field& field) const override { return field.name; }
    [[nodiscard]] std::string Serialize(const Codec::Field& field, const void* record) const override;
    void Deserialize(std::string_view data, const Codec::Field& field, void* record) const override;

protected:
    explicit CSVTypeBase(std::string_view typeName) : _typeName(typeName) {}

private:
    std::string_view _typeName;
};

class BoolCSVType : public CSVTypeBase {
public:
    BoolCSVType() : CSVTypeBase("Bool") {}
    [[nodiscard]] bool IsMatch(const Codec::Field& field) const override {
        return field.type->kind == Codec::Kind::Bool;
    }
};

/// Takes enums too, which it writes by name and reads by name or number.
class NumberCSVType : public CSVTypeBase {
public:
    NumberCSVType() : CSVTypeBase("Number") {}
    [[nodiscard]] bool IsMatch(const Codec::Field& field) const override {
        return field.type->IsNumber() && field.type->kind != Codec::Kind::Bool;
    }
};

/// Reading drops the double quotes at both ends.
class StringCSVType : public CSVTypeBase {
public:
    StringCSVType() : CSVTypeBase("String") {}
    [[nodiscard]] bool IsMatch(const Codec::Field& field) const override { return field.type->IsText(); }
    void Deserialize(std::string_view data, const Codec::Field& field, void* record) const override;
};

/// Anything but numbers and flags, as JSON: texts too, if it stands before StringCSVType.
class ObjectCSVType : public CSVTypeBase {
public:
    ObjectCSVType() : CSVTypeBase("Object") {}
    [[nodiscard]] bool IsMatch(const Codec::Field& field) const override { return !field.type->IsNumber(); }
    [[nodiscard]] std::string Serialize(const Codec::Field& field, const void* record) const override;
    void Deserialize(std::string_view data, const Codec::Field& field, void* record) const override;
};

}  // namespace QFN::CSVSerialization
