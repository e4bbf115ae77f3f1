#pragma once

#include <optional>
#include <string>

#include "base/Data.h"
#include "base/Enum.h"

namespace QFN::Deeplink {

QFN_ENUM(DeepLinkType, int32_t, None = 0, Promo = 1, Invite = 2, BuddyGift = 3, GenericGift = 4, PoiShare = 5,
         ArtSelfieShareInstall = 6, Modal = 7);

/// One link that reached the game, from outside or from a notification.
struct DeepLinkData {
    /// The whole link as received.
    std::string Url;
    DeepLinkType Type = DeepLinkType::None;
    /// The query's parameters; texts when they come from an address.
    Data::Map Params;

    /// The parameter as text, empty when absent.
    [[nodiscard]] std::string Param(std::string_view key) const;
};

using DeepLinkPtr = std::shared_ptr<const DeepLinkData>;

}  // namespace QFN::Deeplink
