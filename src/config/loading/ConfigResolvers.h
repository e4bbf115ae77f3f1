// The kinds of resolver. Each is made from the name of its record type and, unless it is the usual one, its key.
#pragma once

#include "config/IConfigResolver.h"
#include "config/loading/ConfigFileLoader.h"

namespace QFN {

/// Reads its file at once if it is asked before it has loaded.
class ConfigResolverBase : public IConfigResolver, public Object {
public:
    [[nodiscard]] const std::string& GetName() const override { return _name; }
    [[nodiscard]] const std::type_info& GetConfigType() const override { return RecordClass(_listing); }

    void Init(std::shared_ptr<ConfigManifest> manifest) override;
    void Parse(const ConfigsAnswer& configs) override;
    void Parse(const Data& result) override;
    /// Rejects, and throws nothing, before Init.
    [[nodiscard]] Promise<> ParseAsync(const ConfigsAnswer& configs) override;
    [[nodiscard]] SharedRecords GetConfig() override;

    /// Serves records that come from no file. Null, for a config that was not found, keeps any that it has.
    void Serve(SharedRecords records);

protected:
    ConfigResolverBase(ConfigListing listing, std::string_view name);

    SharedRecords _config;

private:
    [[nodiscard]] const ConfigFileLoader& Loader() const;
    [[nodiscard]] std::string NotBoundMessage() const;

    ConfigListing _listing;
    std::string _name;
    std::optional<ConfigFileLoader> _loader;
};

/// While its config is found nowhere it has no records, and looks again each time it is asked.
class ProtobufConfigResolver : public ConfigResolverBase {
public:
    explicit ProtobufConfigResolver(std::string_view recordName, std::string_view name = {})
        : ConfigResolverBase({recordName, ConfigKind::Protobuf}, name) {}
};

/// Serves views into the buffer, and an empty config if it finds none.
class FlatBufferConfigResolver : public ConfigResolverBase {
public:
    explicit FlatBufferConfigResolver(std::string_view recordName, std::string_view name = {})
        : ConfigResolverBase({recordName, ConfigKind::InPlace}, name) {}
};

/// For one language's texts, none of which is decoded before it is asked for.
class FlatBufferLazyConfigResolver : public FlatBufferConfigResolver {
public:
    explicit FlatBufferLazyConfigResolver(std::string_view name)
        : FlatBufferConfigResolver(TextConfigListing.recordName, name) {}
};

/// Unpacks every record as it loads. It never loads on demand: asking it too early throws.
class FlatBufferGreedyConfigResolver : public ConfigResolverBase {
public:
    explicit FlatBufferGreedyConfigResolver(std::string_view recordName, std::string_view name = {})
        : ConfigResolverBase({recordName, ConfigKind::Unpacked}, name) {}

    using ConfigResolverBase::Parse;
    void Parse(const ConfigsAnswer& configs) override;
    [[nodiscard]] SharedRecords GetConfig() override;
};

/// Of the kind that the listing names. The record's name must outlive the resolver.
[[nodiscard]] std::shared_ptr<ConfigResolverBase> MakeResolver(const ConfigListing& config, std::string_view name = {});

[[nodiscard]] std::vector<std::string> NamesOf(const ConfigResolvers& resolvers);

}  // namespace QFN
