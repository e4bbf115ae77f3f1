#pragma once

#include "config/Config.h"

namespace QFN {

/// A loaded registry for any test. It needs no runtime and writes no files.
///
///     auto config = TestConfig::Shipped();
///     config->Add("LivesConfig: {default: {MaxLives: 3}}");
///     auto bare = TestConfig::Of("LevelConfig: {paris1: {SortOrder: 1, GoodTurns: 20}}");
///
/// The YAML (or JSON) is that of content/configs/. `TextConfig: {ID: {Text: …}}` stands for the English texts.
class TestConfig : public Config {
public:
    /// Every config is there, and empty unless the YAML gives it records.
    [[nodiscard]] static std::shared_ptr<TestConfig> Of(std::string_view yaml = "");
    /// The configs of the built content, every language's texts too.
    [[nodiscard]] static std::shared_ptr<TestConfig> Shipped();

    /// Adds records, or lays the given fields over those of a record that is there. Like Set, it marks the configs for
    /// `TriggerOnConfigUpdated`, as a refresh would.
    void Add(std::string_view yaml) { Apply(yaml, true); }
    /// Replaces each named config as a whole.
    void Set(std::string_view yaml) { Apply(yaml, false); }
    /// Takes a config away, as one found neither in the answer nor in the files: its readers see it missing. Like Set,
    /// it marks it for `TriggerOnConfigUpdated`.
    void LeaveOut(std::string_view recordName);

    using Config::GetHash;
    [[nodiscard]] std::string GetHash(std::string_view key) const override { return _hashes.GetOr(key); }
    [[nodiscard]] bool Loaded() const override { return true; }

private:
    void Apply(std::string_view yaml, bool keepsRecords, bool isUpdate = true);
    void Serve(const struct ConfigListing& config, std::string_view key, Bytes bytes, bool isUpdate);

    OrderedMap<std::string, std::string> _hashes;
};

}  // namespace QFN
