#pragma once

#include <cstring>

#include "engine/runtime/ValueTraits.h"

/// Inside a `Describe(TypeBuilder<T>& type)`, lists data members and methods under their own names:
///
///     void LivesPanel::Describe(TypeBuilder<LivesPanel>& type) {
///         type.Extends<Widget>();
///         QFN_MEMBERS(_count, _timer, _animator, OnPlusTapped);
///         type.NeedsTriggers("_animator", {"Gain"});
///     }
#define QFN_MEMBERS(...) QFN_DETAIL_AGAIN(QFN_DETAIL_AGAIN(QFN_DETAIL_AGAIN(QFN_DETAIL_MEMBERS(__VA_ARGS__))))(void) 0

#define QFN_DETAIL_MEMBERS(member, ...)                                           \
    type.Member(#member, &std::remove_reference_t<decltype(type)>::Type::member); \
    __VA_OPT__(QFN_DETAIL_MORE QFN_DETAIL_CALL(__VA_ARGS__))
#define QFN_DETAIL_MORE() QFN_DETAIL_MEMBERS
#define QFN_DETAIL_CALL ()
#define QFN_DETAIL_AGAIN(...) QFN_DETAIL_THRICE(QFN_DETAIL_THRICE(QFN_DETAIL_THRICE(__VA_ARGS__)))
#define QFN_DETAIL_THRICE(...) QFN_DETAIL_ONCE(QFN_DETAIL_ONCE(QFN_DETAIL_ONCE(__VA_ARGS__)))
#define QFN_DETAIL_ONCE(...) __VA_ARGS__

namespace QFN {
namespace Detail {

/// The part of TypeBuilder that needs no templates.
class TypeBuilderBase {
public:
    explicit TypeBuilderBase(TypeInfo& info) : _info(info) {}

    using Names = std::initializer_list<std::string_view>;

    /// Links and assets that a template may leave unbound.
    void Optional(Names fields);
    /// The same for every field listed so far.
    void AllOptional();
    /// Fields that only offer another way to write what others hold.
    void Alias(Names fields);
    /// Text fields that hold a text id, and ones that hold a sound's name.
    void TextIds(Names fields);
    void SoundNames(Names fields);

    /// What the animator or rig linked by `field` must have; with an empty field, any at or below the component's node.
    void NeedsStates(std::string_view field, Names names) { Needs(Need::Kind::State, field, names); }
    void NeedsTriggers(std::string_view field, Names names) { Needs(Need::Kind::Trigger, field, names); }
    void NeedsParameters(std::string_view field, Names names) { Needs(Need::Kind::Parameter, field, names); }
    void NeedsAnimations(std::string_view field, Names names) { Needs(Need::Kind::Animation, field, names); }
    void NeedsSkins(std::string_view field, Names names) { Needs(Need::Kind::Skin, field, names); }
    void NeedsEvents(std::string_view field, Names names) { Needs(Need::Kind::Event, field, names); }

    /// Content that the class's code names outright.
    void NeedsSounds(Names names) { Needs(Need::Kind::Sound, "", names); }
    void NeedsTexts(Names names) { Needs(Need::Kind::Text, "", names); }
    void NeedsSprites(Names names) { Needs(Need::Kind::Sprite, "", names); }
    void NeedsTemplates(Names names) { Needs(Need::Kind::Template, "", names); }

protected:
    /// The untyped halves of listing a member, compiled once rather than in every class's Describe.
    FieldInfo& NewField(std::string_view name, const ValueType& type);
    MethodInfo& NewMethod(std::string_view name, std::initializer_list<const std::type_info*> signature);

    TypeInfo& _info;

private:
    void Needs(Need::Kind kind, std::string_view field, Names names);
    FieldInfo& FieldNamed(std::string_view name);
};

}  // namespace Detail

/// How a class describes itself, once, to templates, clips, buttons, cloning, data binding and expressions.
template <class T>
class TypeBuilder : public Detail::TypeBuilderBase {
public:
    using Type = T;
    using TypeBuilderBase::TypeBuilderBase;

    /// Takes over what a base class describes. Needed only by a class that has a Describe of its own.
    template <class Base>
    TypeBuilder& Extends() {
        _info.Inherit(TypeOf<Base>(),
                      [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); });
        return *this;
    }

    template <class Pointer>
    TypeBuilder& Member(std::string_view name, Pointer member) {
        if constexpr (std::is_member_function_pointer_v<Pointer>) {
            return Method(name, member);
        } else {
            return Field(name, member);
        }
    }

    template <class Value, class Class>
    TypeBuilder& Field(std::string_view name, Value Class::* member) {
        FieldInfo& field = AddField<Value>(name);
        Store(field, 0, member);
        field._access = [](const FieldInfo& self, void* object, bool, FieldInfo::Use use) {
            use.call(use.context, &(static_cast<T*>(object)->*Load<Value Class::*>(self, 0)));
        };
        return *this;
    }

    /// A field behind a getter and, unless it is read-only, a setter: methods, or captureless lambdas over the object.
    template <class Getter, class Setter = std::nullptr_t>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter = nullptr) {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        FieldInfo& field = AddField<Value>(name);
        field.isReadOnly = std::is_null_pointer_v<Setter>;
        Store(field, 0, getter);
        Store(field, 1, setter);
        field._access = [](const FieldInfo& self, void* object, bool write, FieldInfo::Use use) {
            Value value = std::invoke(Load<Getter>(self, 0), *static_cast<T*>(object));
            use.call(use.context, &value);
            if constexpr (!std::is_null_pointer_v<Setter>) {
                if (write) std::invoke(Load<Setter>(self, 1), *static_cast<T*>(object), std::move(value));
            }
        };
        return *this;
    }

    template <class Result, class Class, class... Args>
    TypeBuilder& Method(std::string_view name, Result (Class::*method)(Args...)) {
        return AddMethod<Result, Args...>(name, method);
    }
    template <class Result, class Class, class... Args>
    TypeBuilder& Method(std::string_view name, Result (Class::*method)(Args...) const) {
        return AddMethod<Result, Args...>(name, method);
    }

private:
    template <class Pointer>
    static void Store(MemberInfo& member, size_t slot, Pointer pointer) {
        static_assert(std::is_trivially_copyable_v<Pointer> && sizeof pointer <= sizeof member._pointers[0]);
        if constexpr (!std::is_empty_v<Pointer>) std::memcpy(member._pointers[slot].data(), &pointer, sizeof pointer);
    }

    template <class Pointer>
    static Pointer Load(const MemberInfo& member, size_t slot) {
        Pointer pointer{};
        if constexpr (!std::is_empty_v<Pointer>) std::memcpy(&pointer, member._pointers[slot].data(), sizeof pointer);
        return pointer;
    }

    template <class Value>
    FieldInfo& AddField(std::string_view name) {
        return NewField(name, Detail::ValueTypeOf<Value>);
    }

    template <class Arg>
    static auto Argument(std::span<const Data> arguments, size_t index) {
        using Value = std::remove_cvref_t<Arg>;
        std::conditional_t<std::is_same_v<Value, std::string_view>, std::string, Value> value{};
        if (index < arguments.size()) Detail::ReadValue(value, arguments[index], nullptr);
        return value;
    }

    template <class Result, class... Args, class Pointer>
    TypeBuilder& AddMethod(std::string_view name, Pointer pointer) {
        MethodInfo& method = NewMethod(name, {&typeid(Result), &typeid(Args)...});
        Store(method, 0, pointer);
        method._call = [](const MethodInfo& self, void* object, std::span<const Data> arguments) {
            const auto call = [&]<size_t... Index>(std::index_sequence<Index...>) {
                return (static_cast<T*>(object)->*Load<Pointer>(self, 0))(Argument<Args>(arguments, Index)...);
            };
            if constexpr (std::is_void_v<Result>) {
                call(std::index_sequence_for<Args...>{});
                return Data();
            } else {
                return Detail::ValueToData(call(std::index_sequence_for<Args...>{}));
            }
        };
        return *this;
    }
};

/// The description of `T`: what its `Describe` says or, if it has none of its own, what its base class's does.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo described = [] {
        TypeInfo info(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && std::is_convertible_v<T*, Object*>) {
            // The shared form takes the object that the other makes, so that the constructor is compiled once.
            info.createObject = [] { return std::unique_ptr<Object>(new T()); };
            info.createShared = [] { return Detail::SharedObject(TypeOf<T>().createObject()); };
        } else if constexpr (std::is_default_constructible_v<T>) {
            info.createShared = [] { return std::shared_ptr<void>(new T()); };
        }
        if constexpr (Detail::Described<T>) {
            using Describer = std::remove_pointer_t<decltype(Detail::DescriberOf(&T::Describe))>;
            if constexpr (std::is_same_v<Describer, T>) {
                TypeBuilder<T> builder(info);
                T::Describe(builder);
            } else {
                info.Inherit(TypeOf<Describer>(),
                             [](void* object) -> void* { return static_cast<Describer*>(static_cast<T*>(object)); });
            }
        }
        return info;
    }();
    return described;
}

}  // namespace QFN
