#pragma once

#include <utility>

/// Declares an event with up to four values, read as `Data`, or as `DataA` to `DataD`:
/// `QFN_EVENT(InputLockedEvent, bool);`. One with named fields derives from IEvent and is made with `{.Field = …}`.
#define QFN_EVENT(Name, ...)                          \
    struct Name : ::QFN::EventWithData<__VA_ARGS__> { \
        using EventWithData::EventWithData;           \
    }

namespace QFN {

/// Marks the small values that travel on the event bus.
struct IEvent {};

template <class... Values>
struct EventWithData;

template <>
struct EventWithData<> : IEvent {};

template <class A>
struct EventWithData<A> : IEvent {
    explicit EventWithData(A data) : Data(std::move(data)) {}
    A Data;
};

template <class A, class B>
struct EventWithData<A, B> : IEvent {
    EventWithData(A a, B b) : DataA(std::move(a)), DataB(std::move(b)) {}
    A DataA;
    B DataB;
};

template <class A, class B, class C>
struct EventWithData<A, B, C> : EventWithData<A, B> {
    EventWithData(A a, B b, C c) : EventWithData<A, B>(std::move(a), std::move(b)), DataC(std::move(c)) {}
    C DataC;
};

template <class A, class B, class C, class D>
struct EventWithData<A, B, C, D> : EventWithData<A, B, C> {
    EventWithData(A a, B b, C c, D d)
        : EventWithData<A, B, C>(std::move(a), std::move(b), std::move(c)), DataD(std::move(d)) {}
    D DataD;
};

/// The base of an event without values that is always the same object.
template <class T>
struct EventSingleton : IEvent {
    static inline const T Instance{};
};

}  // namespace QFN
