#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace QFN::inline DelegateExtensions {

/// Calls the callback when there is one.
template <class... Params, class... Args>
void SafeInvoke(const std::function<void(Params...)>& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

/// The function's result, or `fallback` when there is no function.
template <class Result, class... Params, class... Args>
Result SafeInvokeOr(std::type_identity_t<Result> fallback, const std::function<Result(Params...)>& function,
                    Args&&... args) {
    return function ? function(std::forward<Args>(args)...) : std::move(fallback);
}

/// The callback, or one that does nothing.
template <class... Params>
std::function<void(Params...)> AssertSafe(std::function<void(Params...)> source) {
    if (!source) source = [](Params...) {};
    return source;
}

}  // namespace QFN::inline DelegateExtensions
