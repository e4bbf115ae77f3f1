#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Data.h"

// What the developers' tools need of the configs.
namespace QFN {

class IConfig;

namespace ConfigLoaderTool {

/// Loads every config into a registry of its own, apart from the game's, and asks the server for newer ones. The
/// registry lives for as long as the callback keeps it.
void Load(std::function<void(std::shared_ptr<IConfig>)> callback);

}  // namespace ConfigLoaderTool

/// Finds where the configs name an asset: a text that is `str`, or that ends in a slash and `str`.
namespace ConfigChecker {

/// `desc` gets a line for each record that does.
[[nodiscard]] bool ContainsString(const IConfig& config, std::string_view str, std::string& desc);
/// Searches a record's fields and nested records, but not its lists, and adds each match to `desc`.
[[nodiscard]] bool ConfigObjContainsString(std::string_view className, const Data& record, std::string_view str,
                                           std::string& desc);

}  // namespace ConfigChecker

namespace CleanupUtilityExtentions {

/// With "Assets" for the folder of the shipped content, and with forward slashes.
[[nodiscard]] std::string PrunePath(std::string_view path);

}  // namespace CleanupUtilityExtentions
}  // namespace QFN
