/*
 * Turns link text into DeepLinkData and back, and answers questions about a parsed link. The host
 * part of the address alone decides the type, while the query fills the parameters. Text without a
 * scheme throws, but a well-formed address with an unknown host still gives a link, of type None.
 * The functions keep no state, so they can be called in any order.
 */
#include "ui/deeplink/DeepLinkFactory.h"

#include "ui/framework/actions/NavigationActions.h"
#include "util/UriBuilderExtensions.h"

namespace QFN::Deeplink {

std::string DeepLinkData::Param(std::string_view key) const {
    const auto found = Params.find(key);
    if (found == Params.end() || found->second.IsNull()) return {};
    // Text is returned as it is, because ToJson would put quotes around it; other values come out
    // as JSON, so true becomes "true".
    return found->second.IsString() ? std::string(found->second.AsString()) : found->second.ToJson();
}

namespace DeepLinkFactory {
namespace {

/// "scheme://host/path?query": the host, in the place where the kind of link is written.
std::string_view HostOf(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        throw std::invalid_argument(fmt::format("'{}' is not an address", url));
    const std::string_view rest = url.substr(schemeEnd + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

DeepLinkPtr GenerateFromUrl(std::string_view url) {
    // Empty text means there is no link, which is ordinary, so it gives null instead of the
    // exception that HostOf would throw.
    if (url.empty()) return nullptr;
    auto link = std::make_shared<DeepLinkData>();
    link->Type = GetTypeFromPath(HostOf(url));
    link->Url = url;
    for (const auto& [key, value] : GetDictionaryFromQueryString(url)) link->Params.try_emplace(key, value);
    return link;
}

std::string GenerateUrl(std::string_view action, std::string_view actionParams) {
    return fmt::format("{}{}?{}", Scheme, action, actionParams);
}

DeepLinkPtr GenerateFromAction(std::string_view action, std::string_view actionParams) {
    return GenerateFromUrl(GenerateUrl(action, actionParams));
}

DeepLinkType GetTypeFromPath(std::string_view path) {
    static constexpr std::pair<std::string_view, DeepLinkType> Words[] = {
        {"promo", DeepLinkType::Promo},         {"invite", DeepLinkType::Invite},
        {"buddygift", DeepLinkType::BuddyGift}, {"gift", DeepLinkType::GenericGift},
        {"poishare", DeepLinkType::PoiShare},   {"artselfieshareinstall", DeepLinkType::ArtSelfieShareInstall},
        {"modal", DeepLinkType::Modal},
    };
    // The table is in lower case and must stay so, since the match is exact after lowering:
    // "Promo" is found, "promos" is not.
    const std::string word = ToLower(path);
    const auto* found = std::ranges::find(Words, word, &std::pair<std::string_view, DeepLinkType>::first);
    return found == std::end(Words) ? DeepLinkType::None : found->second;
}

ScreenType GetScreenType(const DeepLinkData& data) {
    if (!data.Params.contains("screen")) return ScreenType::None;
    return ShowScreenAction::GetScreenByString(ToLower(data.Param("screen")));
}

bool ShouldShowModal(const DeepLinkData& data, ScreenType screenType) {
    if (data.Type != DeepLinkType::Modal) return false;
    const ScreenType named = GetScreenType(data);
    // A name that the lookup resolves to None is treated like no name at all, so such a link fits
    // any screen.
    return named == ScreenType::None || named == screenType;
}

ShowMode GetShowMode(const ActionParams& parameters) {
    // The comparison is exact: "True", "1" or a missing value all give Delayed.
    return parameters.GetOr("immediate") == "true" ? ShowMode::Immediate : ShowMode::Delayed;
}

}  // namespace DeepLinkFactory
}  // namespace QFN::Deeplink
