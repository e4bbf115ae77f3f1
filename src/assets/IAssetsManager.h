#pragma once

#include <string>
#include <typeinfo>

#include "base/Enum.h"
#include "engine/runtime/Promise.h"

namespace QFN {

class LoadedBundle;

/// `InQueue` starts the load at the manager's next tick.
QFN_ENUM(AssetLoadPriority, int, Immediately, InQueue);

/// The record of a finished load, which counts its holders. Shared by the assets manager and those holders.
class AssetInBundle {
public:
    AssetInBundle(std::string name, const std::type_info& type, std::shared_ptr<const void> asset,
                  std::shared_ptr<LoadedBundle> bundle);

    [[nodiscard]] const std::type_info& GetAssetType() const { return _type; }
    [[nodiscard]] bool IsLoaded() const { return _asset != nullptr; }
    /// The asset as that class, or null.
    [[nodiscard]] std::shared_ptr<const void> ConvertAsset(const std::type_info& type) const;

    /// These two also count on the bundle.
    void Retain();
    void Dispose();
    [[nodiscard]] int GetReferenceCounter() const { return _referenceCounter; }
    [[nodiscard]] bool CanFree() const { return _referenceCounter < 1; }
    void Free() { _asset.reset(); }

    const std::string Name;

private:
    const std::type_info& _type;
    std::shared_ptr<const void> _asset;
    std::shared_ptr<LoadedBundle> _bundle;
    int _referenceCounter = 0;
};

/// A loaded asset, with one reference to give back by Dispose. False when no bundle holds the name.
template <class T>
class IAssetLoaded {
public:
    IAssetLoaded() = default;
    explicit IAssetLoaded(std::shared_ptr<AssetInBundle> record)
        : _record(std::move(record)),
          _asset(_record ? std::static_pointer_cast<const T>(_record->ConvertAsset(typeid(T))) : nullptr) {}

    explicit operator bool() const { return _record != nullptr; }
    [[nodiscard]] std::string Name() const { return _record ? _record->Name : ""; }
    /// Null if it is missing.
    [[nodiscard]] const std::shared_ptr<const T>& Get() const { return _asset; }

    void Dispose() {
        if (const auto record = std::exchange(_record, nullptr)) record->Dispose();
        _asset.reset();
    }

private:
    std::shared_ptr<AssetInBundle> _record;
    std::shared_ptr<const T> _asset;
};

/// Loads any asset by name, downloading its bundle if need be. In the global context.
///
///     _assets->LoadAsync<Sprite>(name).Then(this, [this](const IAssetLoaded<Sprite>& loaded) { … loaded.Get() … });
///
/// What ships with the game needs none of this: an `Asset<T>` finds it at once.
class IAssetsManager : public Object {
public:
    using RecordPromise = Promise<std::shared_ptr<AssetInBundle>>;

    /// Rejected only when the asset's bundle cannot be had.
    template <class T>
    Promise<IAssetLoaded<T>> LoadAsync(const std::string& assetName,
                                       AssetLoadPriority priority = AssetLoadPriority::InQueue) {
        return LoadAsync(typeid(T), assetName, priority)
            .Then(Owner::Forever(),
                  [](const std::shared_ptr<AssetInBundle>& record) { return IAssetLoaded<T>(record); });
    }
    virtual RecordPromise LoadAsync(const std::type_info& type, const std::string& assetName,
                                    AssetLoadPriority priority) = 0;

    /// Frees every asset that nobody holds.
    virtual void ReleaseAssets() = 0;
    /// Frees one asset if nobody holds it, for a view that streams large pictures in and out.
    virtual void ReleaseAsset(const std::string& assetName) = 0;
};

}  // namespace QFN
