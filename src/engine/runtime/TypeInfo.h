#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Data.h"
#include "base/Math.h"
#include "engine/runtime/Object.h"

namespace QFN {

class TypeInfo;

/// Declared by a class as `static void Describe(TypeBuilder<T>& type);`; see TypeBuilder.h.
template <class T>
class TypeBuilder;

/// Turns the links in a template's values into the nodes and components of the tree being built.
class ILinker {
public:
    using Fits = bool (*)(Object&);

    virtual ~ILinker() = default;
    /// The linked node or, if that does not fit, its first component that does. Throws DataError if there is none.
    [[nodiscard]] virtual Object& Resolve(const Data& link, Fits fits, const std::type_info& wanted) const = 0;
};

/// Visits the links and assets inside a value. A plain visitor leaves them as they are.
class ValueVisitor {
public:
    virtual ~ValueVisitor() = default;
    /// Returns what the link should point at from now on. `target` is null if it, or a whole list, is unbound.
    virtual Object* OnLink(Object* target) { return target; }
    /// `name` is empty if the field is unbound, or if it holds an asset that was made at run time.
    virtual void OnAsset(const std::type_info& type, const std::string& name, bool isSet) {}
    /// Called around the value of each field, nested ones too.
    virtual void OnEnterField(const class FieldInfo& field, const void* value) {}
    virtual void OnLeaveField() {}
};

/// What can be done with the values of one C++ type, without knowing it.
struct ValueType {
    const std::type_info& id;
    void (*read)(void* value, const Data& data, const ILinker* linker);
    /// Null for links, and for types that have no such form.
    Data (*toData)(const void* value);
    void (*copy)(void* to, const void* from);
    void (*visit)(void* value, ValueVisitor& visitor);
    /// How many floats a clip can drive: 1 for numbers, bools and enums, 2 to 4 for vectors and colours, else 0.
    int channels;
    Vec4 (*getChannels)(const void* value);
    void (*setChannels)(void* value, Vec4 channels);
};

/// How to reach a member from a pointer to the class whose TypeInfo lists it.
class MemberInfo {
public:
    std::string name;

protected:
    template <class T>
    friend class TypeBuilder;
    friend class TypeInfo;

    /// The object as the class that declared the member.
    [[nodiscard]] void* Declarer(const void* object) const;

    std::vector<void* (*)(void*)> _upcasts;
    std::array<std::array<char, 16>, 2> _pointers{};  // The member pointer, or the getter and the setter.
};

/// A data member, or a getter with or without a setter.
class FieldInfo : public MemberInfo {
public:
    void Read(void* object, const Data& data, const ILinker* linker = nullptr) const;
    [[nodiscard]] Data Get(const void* object) const;
    [[nodiscard]] Vec4 GetChannels(const void* object) const;
    void SetChannels(void* object, Vec4 channels) const;
    void Copy(void* to, const void* from) const;
    /// A getter's value is visited as a copy, which goes to the setter only if `writeBack` is set.
    void Visit(void* object, ValueVisitor& visitor, bool writeBack = false) const;

    const ValueType* type = nullptr;
    bool isReadOnly = false;
    /// A link or asset that may stay unbound.
    bool isOptional = false;
    /// Another way to write what other fields hold, which a clone need not copy.
    bool isAlias = false;
    /// For a text, or a list of texts, that names something: what it names ("text", "sound").
    std::string refersTo;

private:
    template <class T>
    friend class TypeBuilder;

    struct Use {
        void (*call)(const void* context, void* value);
        const void* context;
    };

    template <class F>
    void Access(const void* object, bool write, const F& use) const;

    void (*_access)(const FieldInfo& field, void* declarer, bool write, Use use) = nullptr;
};

/// A method that clips, buttons and expressions call by name.
class MethodInfo : public MemberInfo {
public:
    /// Missing arguments take their type's default, and surplus ones are ignored.
    Data Call(void* object, std::span<const Data> arguments = {}) const {
        return _call(*this, Declarer(object), arguments);
    }

    int arity = 0;
    /// The result's type, then each parameter's.
    std::vector<const std::type_info*> signature;

private:
    template <class T>
    friend class TypeBuilder;

    Data (*_call)(const MethodInfo& method, void* declarer, std::span<const Data> arguments) = nullptr;
};

/// Something that a component's code expects its template to provide, which the gallery checks.
struct Need {
    enum class Kind { State, Trigger, Parameter, Animation, Skin, Event, Sound, Text, Sprite, Template };

    Kind kind;
    /// The field that links to the animator or rig; empty for any on the component's own node or below it.
    std::string field;
    std::string name;
};

/// What a class told about itself. One lives for each described class, for as long as the program does.
class TypeInfo {
public:
    explicit TypeInfo(const std::type_info& type);
    // Out of line, so that each class's TypeOf calls them rather than compiling them anew.
    TypeInfo(TypeInfo&& other) noexcept;
    ~TypeInfo();

    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view methodName) const;

    /// Sets the fields that the map names, in its order. Throws DataError for an unknown field or a wrong value.
    void Read(void* object, const Data& values, const ILinker* linker = nullptr) const;
    [[nodiscard]] Data ToData(const void* object) const;
    void Copy(void* to, const void* from) const;
    void Visit(void* object, ValueVisitor& visitor, bool writeBack = false) const;

    /// Takes over the members and needs of a base class.
    void Inherit(const TypeInfo& base, void* (*upcast)(void*));

    /// The object as one of the classes that it was described to extend; null for any other.
    [[nodiscard]] void* Upcast(void* object, const std::type_info& base) const;

    const std::type_info& id;
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<Need> needs;

    /// Null for a class without a default constructor. The second is only for classes derived from Object.
    std::shared_ptr<void> (*createShared)() = nullptr;
    std::unique_ptr<Object> (*createObject)() = nullptr;

private:
    std::vector<std::pair<const TypeInfo*, void* (*)(void*)>> _bases;
};

namespace Detail {

/// `object` owned as shared, and seen as the class that it was made as.
std::shared_ptr<void> SharedObject(std::unique_ptr<Object> object);

template <class Describer>
Describer* DescriberOf(void (*)(TypeBuilder<Describer>&));

template <class T>
concept Described = requires { DescriberOf(&T::Describe); };

}  // namespace Detail

/// Defined in TypeBuilder.h.
template <class T>
const TypeInfo& TypeOf();

/// An object together with the description of its own class.
struct Instance {
    void* object = nullptr;
    const TypeInfo* type = nullptr;

    /// Empty if the object's class is not registered.
    [[nodiscard]] static Instance Of(const Object& object);

    explicit operator bool() const { return type != nullptr; }
};

}  // namespace QFN
