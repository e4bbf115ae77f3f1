#pragma once

#include "assets/resources/GenericResourceProvider.h"

namespace QFN {

/// The one named resource that a view shows at a time. It gives its reference back when it is asked for another, and
/// when it ends; what arrives for an earlier request is dropped. A member of the view.
class HeldResource : public Object {
public:
    HeldResource() = default;
    HeldResource(const HeldResource&) = delete;
    ~HeldResource() override { Release(); }

    /// Without a provider, as before the login, only what is in memory is found. A failed load is logged.
    template <class T>
    void Load(const Service<GenericResourceProvider>& provider, ResourceCaller caller, std::string name,
              std::function<void(const std::shared_ptr<const T>&)> onLoaded) {
        const Owner request = Begin(provider, name);
        if (!provider) return onLoaded(FindAsset<T>(name));
        provider->CacheAndLoadAsync<T>(caller, name).Then(request, std::move(onLoaded)).Catch(request, &Report);
    }

    /// Empty while nothing is held.
    [[nodiscard]] const std::string& Name() const { return _name; }
    void Release();

private:
    Owner Begin(const Service<GenericResourceProvider>& provider, const std::string& name);
    static void Report(const std::exception& error);

    Service<GenericResourceProvider> _provider;
    std::string _name;
    std::optional<Object> _request;
};

}  // namespace QFN
