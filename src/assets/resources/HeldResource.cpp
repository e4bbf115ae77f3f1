/*
 * Each load gets a fresh request object, so callbacks bound to an earlier one lapse.
 */
#include "assets/resources/HeldResource.h"

#include "log/BDebug.h"

namespace QFN {

Owner HeldResource::Begin(const Service<GenericResourceProvider>& provider, const std::string& name) {
    // Comes first, since it returns the old name to the old provider.
    Release();
    _provider = provider;
    _name = name;
    return _request.emplace();
}

void HeldResource::Release() {
    if (_request && _provider) _provider->ReleaseCached(_name);
    _request.reset();
    _name.clear();
}

void HeldResource::Report(const std::exception& error) { BDebug::LogError(LogCat::Resources, error.what()); }

}  // namespace QFN
