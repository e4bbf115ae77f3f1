/*
 * Passes links from providers to listeners and remembers the latest as the current one until it is
 * reset. Providers call Notify, which stores the link and then calls the listeners in turn. The
 * loops run over copies of the lists, so a callback may add or remove entries without upsetting
 * the iteration.
 */
#include "ui/deeplink/DeepLinkManager.h"

#include "log/BDebug.h"

namespace QFN::Deeplink {

void DeepLinkManager::InitializeByContext(IContext& context) {
    for (const auto& listener : std::vector(_listeners)) listener->Initialize(context);
    // A provider may call Notify from within Initialize. AddProvider and AddListener do not
    // initialize, so entries must be added before this runs.
    for (const auto& provider : std::vector(_providers)) provider->Initialize(context, *this);
}

void DeepLinkManager::ReleaseByContext(IContext& context) {
    _currentDeepLink = nullptr;
    // Providers go first, the reverse of the start, so that none can send a link to a listener
    // already released.
    for (const auto& provider : std::vector(_providers)) provider->Release(context);
    for (const auto& listener : std::vector(_listeners)) listener->Release(context);
}

void DeepLinkManager::Notify(DeepLinkPtr data) {
    if (!data) return;
    // Set before the listeners run, so they can read or reset it. The parameter keeps the link
    // alive even if one of them resets it.
    _currentDeepLink = data;
    for (const auto& listener : std::vector(_listeners)) {
        // A link that one listener cannot take must not keep it from the others, nor break the caller's step.
        try {
            listener->OnDeepLinkData(data);
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::DeepLink, "The link {} was refused: {}", data->Url, error.what());
        }
    }
}

void DeepLinkManager::AddProvider(std::shared_ptr<IDeepLinkProvider> provider) {
    // Null and repeated entries are ignored; the same listener added twice would otherwise act on
    // each link twice.
    if (provider && std::ranges::find(_providers, provider) == _providers.end())
        _providers.push_back(std::move(provider));
}

void DeepLinkManager::AddListener(std::shared_ptr<IDeepLinkListener> listener) {
    if (listener && std::ranges::find(_listeners, listener) == _listeners.end())
        _listeners.push_back(std::move(listener));
}

void DeepLinkManager::RemoveListener(const std::shared_ptr<IDeepLinkListener>& listener) {
    std::erase(_listeners, listener);
}

void DeepLinkManager::OnApplicationFocus(bool focus) {
    for (const auto& provider : std::vector(_providers)) provider->OnApplicationFocus(focus);
}

}  // namespace QFN::Deeplink
