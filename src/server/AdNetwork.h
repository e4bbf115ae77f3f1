// The ad network that the game's rewarded videos come from, as the built-in server stands in for it.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/FileSystem.h"

namespace QFN::Server {

struct Reply;

/// Serves the films of the build whose names begin with "ad_" as rewarded videos, one after another. "rewarded" answers
/// the next ad as JSON: its film's address under the prefix, the network's name and the ad's eCPM; "films/NAME" is the
/// film itself. Without a film it has no ad to serve. Safe on any thread.
class AdNetwork {
public:
    static constexpr std::string_view Prefix = "/ads/";
    static constexpr std::string_view NetworkName = "Tamsprig Ads";

    explicit AdNetwork(Path filmsDir) : _films(std::move(filmsDir)) {}

    [[nodiscard]] Reply Handle(std::string_view method, std::string_view operation);

private:
    /// Sorted.
    [[nodiscard]] std::vector<std::string> Ads() const;

    Path _films;
    std::atomic<size_t> _served = 0;
};

}  // namespace QFN::Server
