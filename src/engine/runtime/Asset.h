#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace QFN {

/// Where assets are found by name: a system of the runtime.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;

    /// The asset of that class and name, or null.
    [[nodiscard]] virtual std::shared_ptr<const void> Load(const std::type_info& type, std::string_view name) = 0;
};

namespace Detail {

std::shared_ptr<const void> FindAsset(const std::type_info& type, std::string_view name);
void ReportMissingAsset(const std::type_info& type, std::string_view name);
[[noreturn]] void ThrowMissingAsset(const std::type_info& type, std::string_view name);

}  // namespace Detail

/// The asset of that name, or null, silently.
template <class T>
[[nodiscard]] std::shared_ptr<const T> FindAsset(std::string_view name) {
    return std::static_pointer_cast<const T>(Detail::FindAsset(typeid(T), name));
}

/// A sprite, template, sound or data asset: named, and loaded on first use, or given outright. It keeps what it loaded
/// alive. A name that finds nothing is logged as an error, once.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(std::string name) : _name(std::move(name)) {}
    Asset(std::string_view name) : _name(name) {}
    Asset(const char* name) : _name(name) {}
    template <class U>
    Asset(std::shared_ptr<U> asset, std::string name = {}) : _name(std::move(name)), _asset(std::move(asset)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Whether anything was named or given, found or not.
    [[nodiscard]] bool IsSet() const { return _asset || !_name.empty(); }

    [[nodiscard]] const std::shared_ptr<const T>& Shared() const {
        if (_asset || _name.empty()) return _asset;
        _asset = FindAsset<T>(_name);
        if (!_asset && !std::exchange(_reported, true)) Detail::ReportMissingAsset(typeid(T), _name);
        return _asset;
    }
    [[nodiscard]] const T* Get() const { return _asset ? _asset.get() : Shared().get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const T& operator*() const { return *operator->(); }
    const T* operator->() const {
        if (!Get()) Detail::ThrowMissingAsset(typeid(T), _name);
        return _asset.get();
    }

    bool operator==(const Asset& other) const {
        return _name.empty() || other._name.empty() ? Get() == other.Get() : _name == other._name;
    }

private:
    std::string _name;
    mutable std::shared_ptr<const T> _asset;
    mutable bool _reported = false;
};

}  // namespace QFN
