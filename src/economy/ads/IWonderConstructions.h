#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QFN {

/// What the rewarded videos and the store need of the wonders: the constructions that a video speeds up, and the VIP
/// coins of an inauguration that the server has not confirmed yet. The wonders implement it, and the app registers it.
class IWonderConstructions {
public:
    virtual ~IWonderConstructions() = default;

    /// The wonders ready for construction, then those under construction.
    [[nodiscard]] virtual std::vector<std::string> BoostableConstructions() const = 0;
    /// The seconds left of its construction, -1 before it starts; none for an unknown wonder, which is logged.
    [[nodiscard]] virtual std::optional<int> ConstructionTimeLeft(std::string_view placeableUid) const = 0;
    /// Takes the rewarded video's time off the construction.
    virtual void ApplyMapPlaceableBoostFromRewardedAds(std::string_view placeableUid) = 0;
    /// Claims again the VIP coins that the server did not confirm.
    virtual void ValidateFailedWonders() = 0;
};

}  // namespace QFN
