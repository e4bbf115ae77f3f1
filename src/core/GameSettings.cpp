/*
 * Keeps single settings as cached values over Settings, and picks the server address from them.
 * RPCServerURL takes this run's override first, then the stored address, then that of the selected
 * environment.
 */
#include "core/GameSettings.h"

#include "core/AppDefinesConverter.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {

template <class T>
StoredSetting<T>::StoredSetting(std::string name, T defaultValue) : _name(std::move(name)) {
    if constexpr (std::is_integral_v<T>)
        _value = static_cast<T>(System<Settings>().GetInt(_name, defaultValue));
    else
        _value = System<Settings>().GetString(_name, defaultValue);
}

template <class T>
void StoredSetting<T>::SetValue(T value) {
    if (value == _value) return;
    // The cache and the store are both updated before the signal, so a listener that asks Value()
    // gets the new value.
    _value = std::move(value);
    if constexpr (std::is_integral_v<T>)
        System<Settings>().SetInt(_name, _value);
    else
        System<Settings>().SetString(_name, _value);
    ValueChanged(_value);
}

// The member definitions are in this source file, so a type used elsewhere must be instantiated
// here or it won't link.
template class StoredSetting<int>;
template class StoredSetting<bool>;
template class StoredSetting<std::string>;

StringSetting GameSettings::ServerSettings::RPCUrl() {
    const std::string_view address = AppDefinesConverter::Prod()      ? PROD_SERVER
                                     : AppDefinesConverter::Staging() ? STAGING_SERVER
                                                                      : DEV_SERVER;
    return {"Server/URL", std::string(address)};
}

std::string GameSettings::RPCServerURL() {
    return ServerSettings::RPCUrlOverride.value_or(ServerSettings::RPCUrl().Value());
}

}  // namespace QFN
