#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/Signal.h"

namespace QFN {

/// One stored setting, read once and written through. A write through another object of the same key is not seen.
template <class T>
class StoredSetting {
public:
    StoredSetting(std::string name, T defaultValue = {});

    [[nodiscard]] const T& Value() const { return _value; }
    /// The same value again does nothing.
    void SetValue(T value);

    Signal<const T&> ValueChanged;

private:
    std::string _name;
    T _value;
};

using IntSetting = StoredSetting<int>;
using BoolSetting = StoredSetting<bool>;
using StringSetting = StoredSetting<std::string>;

namespace GameSettings {

/// Each ends with a slash, for the paths that are appended.
inline constexpr std::string_view DEV_SERVER = "http://127.0.0.1:8472/";
inline constexpr std::string_view STAGING_SERVER = "http://127.0.0.1:8471/";
inline constexpr std::string_view PROD_SERVER = "http://127.0.0.1:8470/";

inline constexpr int LongRequestTimeout = 10;

namespace ServerSettings {
/// Its default is the address of the selected environment.
[[nodiscard]] StringSetting RPCUrl();
/// The address of this run only, which goes before the stored one: the built-in server's, that of `--server`, or an
/// empty one for no server.
inline std::optional<std::string> RPCUrlOverride;
}  // namespace ServerSettings

[[nodiscard]] std::string RPCServerURL();

}  // namespace GameSettings
}  // namespace QFN
