#pragma once

#include "core/screens/ScreenType.h"
#include "ui/deeplink/DeepLinkData.h"
#include "ui/framework/actions/ISimpleAction.h"

/// Reading and writing links of the form "tamsprig://promo?action=x".
namespace QFN::Deeplink::DeepLinkFactory {

inline constexpr std::string_view Scheme = "tamsprig://";

/// None for an empty text; throws std::invalid_argument for a text that is no address.
[[nodiscard]] DeepLinkPtr GenerateFromUrl(std::string_view url);
[[nodiscard]] std::string GenerateUrl(std::string_view action, std::string_view actionParams);
/// The link that a notification's action and its parameters stand for.
[[nodiscard]] DeepLinkPtr GenerateFromAction(std::string_view action, std::string_view actionParams);
/// In any case; None for a word that names no kind of link.
[[nodiscard]] DeepLinkType GetTypeFromPath(std::string_view path);
/// The screen that the link's "screen" names; None without one.
[[nodiscard]] ScreenType GetScreenType(const DeepLinkData& data);
/// Whether a pop-up link is for this screen: one that names no screen is for any.
[[nodiscard]] bool ShouldShowModal(const DeepLinkData& data, ScreenType screenType);
/// Immediate only for "immediate" = "true".
[[nodiscard]] ShowMode GetShowMode(const ActionParams& parameters);

}  // namespace QFN::Deeplink::DeepLinkFactory
