/*
 * Holds the decoded records of one config and decides when a load may replace them. Init gives the
 * resolver its file loader; Parse and ParseAsync run that loader and pass the result to Serve,
 * which stores it. GetConfig hands out what is stored, and the kind of resolver determines what
 * happens if that is nothing yet. The functions at the end build resolvers from listings.
 */
#include "config/loading/ConfigResolvers.h"

#include "base/Log.h"
#include "base/TypeName.h"

namespace QFN {

ConfigResolverBase::ConfigResolverBase(ConfigListing listing, std::string_view name)
    : _listing(listing), _name(name.empty() ? listing.Key() : name) {}

void ConfigResolverBase::Init(std::shared_ptr<ConfigManifest> manifest) {
    _loader.emplace(std::move(manifest), _listing, _name);
}

void ConfigResolverBase::Parse(const ConfigsAnswer& configs) { Serve(Loader().ParseConfig(configs)); }

void ConfigResolverBase::Parse(const Data& result) {
    // The qualified call bypasses virtual dispatch, so the override in
    // FlatBufferGreedyConfigResolver, with its log line, does not run for this channel.
    ConfigResolverBase::Parse(ConfigFileLoader::FromLegacyAnswer(result, _name));
}

Promise<> ConfigResolverBase::ParseAsync(const ConfigsAnswer& configs) {
    if (!_loader) return Promise<>::Rejected(NotBoundMessage());
    return _loader->ParseConfigAsync(configs).Then(this, &ConfigResolverBase::Serve);
}

SharedRecords ConfigResolverBase::GetConfig() {
    // With an empty answer the loader goes straight to the versions on the device, on the calling
    // thread.
    if (!_config) Parse(ConfigsAnswer());
    return _config;
}

void ConfigResolverBase::Serve(SharedRecords records) {
    if (records) _config = std::move(records);
    // After a first failed load this fills _config for the FlatBuffers kinds, so later calls of
    // GetConfig do not read the files again.
    if (!_config && _listing.kind != ConfigKind::Protobuf) _config = EmptyConfig(_listing);
}

std::string ConfigResolverBase::NotBoundMessage() const {
    return fmt::format("Call Init on the resolver of {} before it loads", _name);
}

const ConfigFileLoader& ConfigResolverBase::Loader() const {
    if (!_loader) throw std::logic_error(NotBoundMessage());
    return *_loader;
}

void FlatBufferGreedyConfigResolver::Parse(const ConfigsAnswer& configs) {
    Log::Error("Processing config {}", TypeName(GetConfigType()));
    ConfigResolverBase::Parse(configs);
}

SharedRecords FlatBufferGreedyConfigResolver::GetConfig() {
    // Serve leaves at least an empty config behind, so this is reached only before a load has
    // finished.
    if (!_config) throw std::logic_error("Config is null");
    return _config;
}

std::shared_ptr<ConfigResolverBase> MakeResolver(const ConfigListing& config, std::string_view name) {
    switch (config.kind) {
        case ConfigKind::Protobuf: return std::make_shared<ProtobufConfigResolver>(config.recordName, name);
        case ConfigKind::InPlace: return std::make_shared<FlatBufferConfigResolver>(config.recordName, name);
        case ConfigKind::Unpacked: return std::make_shared<FlatBufferGreedyConfigResolver>(config.recordName, name);
    }
}

ConfigResolvers GetConfigTypesToLoad() {
    ConfigResolvers resolvers;
    for (const ConfigListing& config : ConfigListing::AppList()) resolvers.push_back(MakeResolver(config));
    return resolvers;
}

std::vector<std::string> NamesOf(const ConfigResolvers& resolvers) {
    std::vector<std::string> names;
    for (const auto& resolver : resolvers) names.push_back(resolver->GetName());
    return names;
}

}  // namespace QFN
