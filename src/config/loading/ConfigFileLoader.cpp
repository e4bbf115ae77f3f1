/*
 * Loads one config in three steps: Prepare copies what the load needs out of the manifest, Run
 * does the file work and the decoding without touching the manifest, and Finish writes the outcome
 * back to it. The direct and the asynchronous load share these steps and differ in where Run
 * executes. The two static functions sit at the entrance: one turns the JSON channel's entry into
 * the common answer type, the other vets an answer before it is written to disk.
 */
#include "config/loading/ConfigFileLoader.h"

#include "base/Data.h"
#include "config/ConfigUtils.h"
#include "engine/runtime/Tasks.h"
#include "log/BDebug.h"

namespace QFN {

/// One load. `Run` needs nothing of the main thread's, and `Finish` applies there what it found.
struct ConfigFileLoader::Job {
    FileSystem* files;
    ConfigListing config;
    std::string key;
    std::vector<std::string> candidates;
    std::optional<RPC::Core::ConfigVersionInfo> answer;

    SharedRecords records;
    bool isFromAnswer = false;
    // Without a stored answer this doubles as the index of the version that was read, since the
    // loop in Run stops there. For candidates {A, B} where A fails and B decodes it is 1; if both
    // fail it is 2, one past the end.
    size_t failedCandidates = 0;
    // Filled only when the shipped file was the one decoded.
    Bytes shippedBytes;

    void Run() {
        // A stored answer ends the load with failedCandidates still 0, so Finish then discards
        // nothing.
        isFromAnswer = answer && StoreAnswer();
        if (isFromAnswer) return;
        while (failedCandidates < candidates.size() && !ReadConfig(candidates[failedCandidates])) ++failedCandidates;
    }

    SharedRecords Finish(ConfigManifest& manifest) {
        if (isFromAnswer) manifest.UpdateHash(key, answer->Hash);
        for (const std::string& hash : std::span(candidates).first(failedCandidates)) manifest.Discard(key, hash);
        // Bytes are present only after ReadConfig succeeded, so failedCandidates is a valid index
        // here.
        if (!shippedBytes.empty())
            ConfigUtils::SaveConfigBytesAsync(ConfigUtils::FileName(key, candidates[failedCandidates]),
                                              std::move(shippedBytes));
        return records;
    }

    /// Damage can leave bytes that still decode: a protobuf file that is cut between two records, for one.
    SharedRecords DecodeIfIntact(Bytes bytes, std::string_view hash) const {
        if (ConfigUtils::FitsHash(bytes, hash)) return DecodeConfig(config, std::move(bytes));
        BDebug::LogError(LogCat::Config, "Error when deserializing {} The bytes do not match their hash", key);
        return nullptr;
    }

    bool StoreAnswer() try {
        // Decoding comes before the write, so bytes that fail the hash or the decoder never
        // replace a file in the cache.
        SharedRecords decoded = IsSafeToStore(key, *answer) ? DecodeIfIntact(answer->Data, answer->Hash) : nullptr;
        if (!decoded) return false;
        files->Replace(ConfigUtils::PersistentDataPath(*files) / ConfigUtils::FileName(key, answer->Hash),
                       answer->Data);
        // Set only after the write: if Replace throws FileError, records stays null and Run goes
        // on to the candidates.
        records = std::move(decoded);
        return true;
    } catch (const FileError& error) {
        BDebug::LogError(LogCat::Config, "Failed to save {} {}", key, error.what());
        return false;
    }

    bool ReadConfig(const std::string& hash) {
        // A refused name counts as a failed candidate, so Finish discards that version too.
        if (!ConfigUtils::IsSafeFileName(key, hash)) return false;
        const std::string name = ConfigUtils::FileName(key, hash);
        if (auto cached = files->TryRead(ConfigUtils::PersistentDataPath(*files) / name))
            records = DecodeIfIntact(std::move(*cached), hash);
        // A cached file that is damaged or does not decode leaves records null, and the shipped
        // file of the same name gets its turn.
        if (records) return true;

        std::optional<Bytes> shipped = files->TryRead(ConfigUtils::BundleDataPath(*files) / name);
        if (shipped) records = DecodeConfig(config, *shipped);
        if (records) shippedBytes = std::move(*shipped);
        return records != nullptr;
    }
};

ConfigFileLoader::ConfigFileLoader(std::shared_ptr<ConfigManifest> configManifest, ConfigListing config,
                                   std::string configName)
    : _configManifest(std::move(configManifest)), _config(config), _configName(std::move(configName)) {}

ConfigFileLoader::Job ConfigFileLoader::Prepare(const ConfigsAnswer& configs) const {
    Job job{&System<FileSystem>(), _config, _configName, _configManifest->GetCandidates(_configName)};
    // The answer is copied into the job, so the caller's ConfigsAnswer need not outlive an
    // asynchronous load.
    if (const auto* answer = configs.Find(_configName)) job.answer = *answer;
    return job;
}

SharedRecords ConfigFileLoader::ParseConfig(const ConfigsAnswer& configs) const {
    Job job = Prepare(configs);
    job.Run();
    return job.Finish(*_configManifest);
}

Promise<SharedRecords> ConfigFileLoader::ParseConfigAsync(const ConfigsAnswer& configs) const {
    // Both callbacks share the job, which keeps it alive until Finish has read what Run stored.
    const auto job = std::make_shared<Job>(Prepare(configs));
    ConfigManifest* manifest = _configManifest.get();
    return RunTask([job] { job->Run(); }, Lane::Files).Then(manifest, [job, manifest] {
        return job->Finish(*manifest);
    });
}

ConfigsAnswer ConfigFileLoader::FromLegacyAnswer(const Data& result, std::string_view configName) {
    const Data* entry = result.Find(configName);
    if (!entry) return {};
    RPC::Core::ConfigVersionInfo info{(*entry)["filename"].AsString(), (*entry)["hash"].AsString()};
    std::optional<Bytes> bytes = FromBase64((*entry)["data"].AsString());
    // Treated like a missing entry: the load then falls back to the files on the device.
    if (!bytes) return {};
    info.Data = std::move(*bytes);
    return {{std::string(configName), std::move(info)}};
}

bool ConfigFileLoader::IsSafeToStore(std::string_view configName, const RPC::Core::ConfigVersionInfo& answer) {
    // Only the last part of the server's path is compared. StoreAnswer builds its target from the
    // key and the hash, so folders in Filename have no influence on where the file goes.
    const Path name = Path(std::string_view(answer.Filename)).filename();
    if (ConfigUtils::IsSafeFileName(configName, answer.Hash) && name == ConfigUtils::FileName(configName, answer.Hash))
        return true;
    BDebug::LogError(LogCat::Config, "Refused the server's {}: its hash or file name is not its own", configName);
    return false;
}

}  // namespace QFN
