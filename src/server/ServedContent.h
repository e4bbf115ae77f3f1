#pragma once

#include "config_catalog/ConfigVersionInfo.h"
#include "engine/system/FileSystem.h"

namespace QFN::Server {

/// The compiled content, as the server hands it out. It is read afresh for each request, so content that is compiled
/// again reaches running games. Owned by the backend; safe on any thread.
class ServedContent {
public:
    explicit ServedContent(const Path& contentDir) : _files(contentDir, {}) {}

    /// Those of the configs asked for that the server has in another version.
    [[nodiscard]] ConfigsAnswer ChangedConfigs(const ConfigHashes& clientConfigs) const;
    /// A config's file, if the server has it.
    [[nodiscard]] std::optional<Bytes> Config(const std::string& key) const;

    /// A bundle by "/bundles/v<version>/<platform>/<file>", or a picture by "/images/<file>".
    [[nodiscard]] std::optional<Bytes> Download(std::string_view path) const;

private:
    [[nodiscard]] std::optional<Bytes> Read(std::string_view folder, std::string_view name) const;

    FileSystem _files;
};

}  // namespace QFN::Server
