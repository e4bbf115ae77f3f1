#pragma once

#include "assets/bundles/BundleInfo.h"
#include "engine/runtime/Promise.h"

namespace QFN {

class Bundle;

/// A bundle in memory. Until it is unloaded, its assets are also found by name, as the shipped ones are. Shared by the
/// bundle manager and the records of its assets.
class LoadedBundle : public Object {
public:
    /// Without a source, every request is rejected.
    LoadedBundle(QFN::BundleInfo info, std::shared_ptr<const Bundle> source);
    LoadedBundle(const LoadedBundle&) = delete;
    ~LoadedBundle() override { Unload(); }

    [[nodiscard]] const QFN::BundleInfo& BundleInfo() const { return _info; }

    /// Resolves on the next frame, or at once in the load mode Speed; with null, after an error line, if it is missing.
    template <class T>
    Promise<std::shared_ptr<const T>> GetAsset(const std::string& assetName) {
        return GetAsset(typeid(T), assetName).Then(Owner::Forever(), [](const std::shared_ptr<const void>& asset) {
            return std::static_pointer_cast<const T>(asset);
        });
    }
    Promise<std::shared_ptr<const void>> GetAsset(const std::type_info& type, const std::string& assetName);

    /// The count only informs: no value of it unloads the bundle.
    void Retain() { ++_referenceCount; }
    void Release() { --_referenceCount; }
    [[nodiscard]] int GetReferenceCount() const { return _referenceCount; }
    [[nodiscard]] bool HasBeenReleased() const { return _referenceCount < 1; }

    /// Assets that someone still holds stay good.
    void Unload();
    [[nodiscard]] bool HasBeenUnloaded() const { return _unloaded; }

private:
    [[nodiscard]] std::shared_ptr<const void> Extract(const std::type_info& type, const std::string& assetName) const;

    QFN::BundleInfo _info;
    std::shared_ptr<const Bundle> _source;
    bool _hasMounted = false;
    int _referenceCount = 0;
    bool _unloaded = false;
};

using ILoadedBundle = LoadedBundle;
using BundlePromise = Promise<std::shared_ptr<ILoadedBundle>>;

}  // namespace QFN
