/*
 * Reads the config files into the build's shared records and, once the bundles exist, encodes the
 * configs, texts and asset indexes into files. Each reading or encoding task fills its own slot in
 * a list whose order is already fixed, so the outcome does not depend on which task ends first.
 * The writing step turns the bundles' contents into index records, lists the outputs, encodes them
 * and writes the manifest last.
 */
#include "content/configs/Configs.h"

#include "config_catalog/BundleVersion.h"
#include "config_tables/ManifestTables.h"
#include "content/art/SpriteCatalog.h"
#include "content/texts/Texts.h"

namespace QFN::Content {
namespace {

struct Output {
    std::string key;
    ConfigListing config;
    // A function rather than the records themselves, so that they are built only when the output's
    // own task encodes them. What it captures by reference has to live until then.
    std::function<Data()> records;
    ConfigTypes type = ConfigTypes::Normal;
};

/// The three index configs, as one file of configs/ would hold them.
Data IndexAssets(const Build& build, bool onlyShipped) {
    Data::Map assets, bundles, atlases;
    for (const BundleList::Item& item : build.Bundles().bundles) {
        if (onlyShipped && !item.isShipped) continue;
        const char* type = item.isShipped ? "local" : "remote";
        bundles[item.name] = Data::Map{{"Version", 1}, {"Hash", item.hash.ToString()}, {"BundleType", type}};

        const auto bundle = Bundle::Open(build.folders.output / item.Path());
        for (const Bundle::Entry& entry : bundle->Entries()) {
            // Assets of different kinds can share a name. The shipped one is found without the index.
            Data& asset = assets[ToLower(entry.name)];
            // A remote bundle therefore replaces an earlier entry of the same name, and a shipped
            // one never does.
            if (asset.IsNull() || !item.isShipped) asset = Data::Map{{"Bundlename", item.name}, {"BundleType", type}};
            if (!entry.atlas.empty()) atlases[entry.atlas].AsMap()["Sprites"].AsList().emplace_back(entry.name);
        }
    }
    return Data::Map{{"BundleIndexConfig", assets}, {"BundleInfoConfig", bundles}, {"SpriteAtlasIndexConfig", atlases}};
}

Data TextRecords(const TextTable& texts) {
    Data::Map records;
    for (const auto& [id, text] : texts) records[id].Set("Text", text);
    return records;
}

}  // namespace

void ReadConfigs(Build& build) {
    const auto files = build.Files("configs", ".yaml");
    std::vector<Data> contents(files.size());
    build.ForEachIndex(files.size(), [&](size_t index) { contents[index] = build.ReadYaml(files[index]); });
    // The files are added one by one in the order of the list, whatever order they were read in,
    // because written records keep the order in which they arrive.
    for (const Data& file : contents) {
        build.Attempt([&] {
            build.Configs().AddFile(file);
            build.Sprites().DeclareMentioned(file);
        });
    }
}

void WriteConfigs(Build& build) {
    // The full index has to join the records before any are encoded below. The shipped one stays
    // apart and goes out under keys of its own.
    build.Configs().AddFile(IndexAssets(build, false));
    const Data localIndexes = IndexAssets(build, true);
    const TextTable english = LoadEnglish(build);

    std::vector<Output> outputs;
    for (const ConfigListing& config : ConfigListing::AppList())
        outputs.push_back({config.Key(), config, [&] { return build.Configs().Records(config.recordName); }});
    // Fixed, because they describe the files of this very build.
    for (const auto& index : LocalAssetIndexes) {
        outputs.push_back({std::string(index.first), ConfigListing::Find(index.second).value(),
                           [&] { return localIndexes[index.second]; }, ConfigTypes::Fixed});
    }
    for (const std::string_view& language : Languages) {
        outputs.push_back({fmt::format("{}{}", ConfigUtils::TextKeyPrefix, language), TextConfigListing, [&] {
                               return TextRecords(language == "EN" ? english : LoadTexts(build, language, english));
                           }});
    }
    std::ranges::sort(outputs, {}, &Output::key);

    const std::filesystem::path folder = ConfigUtils::FolderName;
    FBConfig::ConfigsManifestT manifest{.Version = CurrentBundleVersion::GetVersion(),
                                        .VersionCode = ParseNumber<int>(CurrentBundleVersion::GetBuildCode()).value()};
    manifest.Metadata.resize(outputs.size());
    build.ForEachIndex(outputs.size(), [&](size_t index) {
        const Output& output = outputs[index];
        const Bytes bytes = output.config.Write(output.records());
        // The file's name and its manifest entry both take this hash of the encoded bytes, which
        // ties the two together.
        const std::string hash = ConfigUtils::ContentHash(bytes);
        build.WriteFile(folder / ConfigUtils::FileName(output.key, hash), bytes);
        manifest.Metadata[index] = {output.key, hash, ToUnderlying(output.type)};
    });
    // After a fault no manifest is written, so none lists an output that failed.
    if (build.Faults().empty()) build.WriteFile(folder / ConfigUtils::ManifestFileName, manifest.SerializeToBinary());
}

}  // namespace QFN::Content
