/*
 * Builds a config registry for tests, either from YAML over empty configs (`Of`) or from the built
 * content (`Shipped`). Both go through `Serve`, which notes the content's hash, decodes the bytes
 * into a resolver and registers it under its key. `Apply` lays further YAML records over a
 * registry, and `LeaveOut` swaps a config for a resolver that holds nothing.
 */
#include "support/TestConfig.h"

#include "config/loading/ConfigResolvers.h"
#include "content/Build.h"
#include "content/Values.h"
#include "content/Yaml.h"
#include "content/configs/ConfigSources.h"
#include "engine/Engine.h"

namespace QFN {
namespace {

const std::string EnglishKey = fmt::format("{}EN", ConfigUtils::TextKeyPrefix);

/// What the game's loader registers, by key.
OrderedMap<std::string, ConfigListing> LoadedConfigs() {
    OrderedMap<std::string, ConfigListing> configs{{EnglishKey, TextConfigListing}};
    for (const ConfigListing& config : ConfigListing::AppList()) configs[config.Key()] = config;
    // Here the key comes from the index rather than from the listing, so it can differ from the
    // listing's own. An unknown record name throws.
    for (const auto& [key, recordName] : LocalAssetIndexes) configs[key] = ConfigListing::Find(recordName).value();
    return configs;
}

Bytes ReadShipped(std::string_view name) {
    const Path file = Engine::BuiltContentDir() / ConfigUtils::FolderName / name;
    if (auto bytes = Content::ReadBytes(file)) return std::move(*bytes);
    throw std::runtime_error(fmt::format("{} is missing: build the target `content`", file.string()));
}

/// A config that no answer and no file holds.
class AbsentResolver : public IConfigResolver {
public:
    AbsentResolver(std::string name, const std::type_info& type) : _name(std::move(name)), _type(type) {}

    [[nodiscard]] const std::string& GetName() const override { return _name; }
    [[nodiscard]] const std::type_info& GetConfigType() const override { return _type; }
    void Init(std::shared_ptr<ConfigManifest> /*manifest*/) override {}
    void Parse(const ConfigsAnswer& /*configs*/) override {}
    void Parse(const Data& /*result*/) override {}
    // Resolved at once, so waiting for this config ends even though `GetConfig` then gives null.
    [[nodiscard]] Promise<> ParseAsync(const ConfigsAnswer& /*configs*/) override { return Promise<>::Resolved(); }
    [[nodiscard]] std::shared_ptr<const ConfigRecords> GetConfig() override { return nullptr; }

private:
    std::string _name;
    const std::type_info& _type;
};

}  // namespace

void TestConfig::LeaveOut(std::string_view recordName) {
    const std::optional<ConfigListing> config = ConfigListing::Find(recordName);
    if (!config) throw std::invalid_argument(fmt::format("the game loads no config '{}'", recordName));
    // The hash goes too, so that the registry does not list content for a config that it lacks.
    _hashes.erase(config->Key());
    AddConfig(config->Key(), std::make_shared<AbsentResolver>(config->Key(), RecordClass(*config)), true);
}

std::shared_ptr<TestConfig> TestConfig::Of(std::string_view yaml) {
    const auto registry = std::make_shared<TestConfig>();
    // Each config is first served without records, so one that the YAML does not name is present
    // but empty.
    for (const auto& [key, config] : LoadedConfigs()) registry->Serve(config, key, config.Write({}), false);
    registry->Apply(yaml, false, false);
    return registry;
}

std::shared_ptr<TestConfig> TestConfig::Shipped() {
    const auto registry = std::make_shared<TestConfig>();
    const auto configs = LoadedConfigs();
    const auto manifest = FBConfig::ConfigsManifestT::DeserializeFromBinary(ReadShipped(ConfigUtils::ManifestFileName));
    for (const FBConfig::ConfigMetadataT& entry : manifest.Metadata) {
        // A manifest entry whose key is not among the loaded configs is decoded as a text config.
        registry->Serve(configs.GetOr(entry.Uid, TextConfigListing), entry.Uid,
                        ReadShipped(ConfigUtils::FileName(entry.Uid, entry.Hash)), false);
    }
    return registry;
}

// With `keepsRecords`, YAML that gives record `a` to a config holding `a` and `b` is merged over
// both, and `b` stays. Without it the config ends up with what the YAML gives alone. Configs that
// the YAML does not name are left untouched.
void TestConfig::Apply(std::string_view yaml, bool keepsRecords, bool isUpdate) {
    const Data file = Content::ParseYaml(yaml, "TestConfig");
    for (const auto& [name, given] : file.AsMap()) {
        // The text config is matched by name apart from the others, and its records go under the
        // English key.
        const bool isText = name == TextConfigListing.recordName;
        const std::optional<ConfigListing> config = isText ? TextConfigListing : ConfigListing::Find(name);
        if (!config) given.Fail(fmt::format("the game loads no config '{}'", name));
        const std::string key = isText ? EnglishKey : config->Key();

        Data records = Data::Map();
        if (const auto present = keepsRecords ? Get(key) : nullptr) {
            // Present records are turned back into data so that they can be merged with the YAML
            // and written out again as one config.
            for (const auto& [uid, record] : present->byUid) records.Set(uid, present->toData(record));
        }
        Content::Merge(records, given);
        // Extends are resolved after the merge, so a given record can build on one that was
        // already present.
        Serve(*config, key, config->Write(Content::ResolveExtends(records.AsMap())), isUpdate);
    }
}

void TestConfig::Serve(const ConfigListing& config, std::string_view key, Bytes bytes, bool isUpdate) {
    // The hash has to be taken before the bytes are moved into the decoder.
    _hashes[key] = ConfigUtils::ContentHash(bytes);
    const auto resolver = MakeResolver(config, key);
    resolver->Serve(DecodeConfig(config, std::move(bytes)));
    AddConfig(key, resolver, isUpdate);
}

}  // namespace QFN
