/*
 * Carries dynamic links both ways between the cloud platform and the game. For incoming links,
 * Init waits for Firebase and then registers a listener; the "feature" parameter of each accepted
 * link picks a command, which is queued. For outgoing ones, a share call builds the game's address
 * with a query, wraps it in a long link with preview and tracking fields, and has the platform
 * shorten it for the share sheet or the caller. Replies that arrive after the manager has gone are
 * dropped.
 */
#include "platform/links/FirebaseManager.h"

#include "assets/remote/RemoteAddresses.h"
#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/commands/IAsyncCommandManager.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "platform/analytics/FirebaseAnalyticsWrapper.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/share/NativeShare.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/ICommandFactory.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

/// The sheet opens once the frame that brought the short link has been drawn.
Routine OpenShareSheet(Owner owner, std::string link, std::string message, std::function<void(bool)> callback) {
    // The parameters are taken by value, so they live in the coroutine's frame and outlast the
    // caller across this wait.
    co_await EndOfFrame();
    NativeShare::ShareFile(std::move(owner), AsBytes(link), "Link.url", message,
                           [callback = std::move(callback)](ShareSheetResult shared) {
                               if (callback) callback(shared == ShareSheetResult::Shared);
                           });
}

}  // namespace

std::string DynamicLinkComponents::LongLink() const {
    // Fields go in even when empty: a buddy gift has no content uid, so its utm_content is blank.
    const QueryParameters query{
        {"link", link},           {"apn", packageName},   {"ibi", bundleId},          {"isi", appStoreId},
        {"utm_source", source},   {"utm_medium", medium}, {"utm_campaign", campaign}, {"utm_term", term},
        {"utm_content", content}, {"st", title},          {"sd", description},        {"si", imageUrl}};
    return SetQueryStringFromDictionary(fmt::format("https://{}/", domainUriPrefix), query);
}

// Keeps bare pointers to the four services, which must therefore outlive the manager.
FirebaseManager::FirebaseManager(ICommandFactory& cmdFactory, IAsyncCommandManager& cmdManager,
                                 ILocalizationManager& localizationManager, IConfig& config)
    : _cmdFactory(&cmdFactory),
      _cmdManager(&cmdManager),
      _localizationManager(&localizationManager),
      _config(&config) {}

void FirebaseManager::Init() {
    if (!AppDefinesConverter::MobileNotEditor()) return;
    // Firebase may be ready before this runs; the handler is then called directly instead of
    // waiting for the event.
    if (FirebaseInitializer::IsInitialized())
        OnFirebaseInitialized();
    else
        FirebaseInitializer::OnInitialized().Add(this, &FirebaseManager::OnFirebaseInitialized);
}

// Undoes both stages of Init, since the release can come while the manager still waits for
// Firebase or after it began to listen. The link listener holds a bare this, so it must be gone
// before the manager is.
void FirebaseManager::ReleaseByContext(IContext&) {
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseManager::OnFirebaseInitialized);
    System<CloudPlatform>().RemoveLinkListener(this);
}

void FirebaseManager::OnFirebaseInitialized() {
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseManager::OnFirebaseInitialized);
    System<CloudPlatform>().OnLinkReceived(this, [this](const std::string& link) { OnDeepLinkActivated(link); });
}

// True means that repeats of the link are dropped, not the link itself. The test ignores case and
// matches anywhere in the address: "Feature=ModalSale" gives false, as its lower-case form
// contains "feature=modal", while "feature=invite" gives true.
bool FirebaseManager::ShouldFilterReceivedLink(std::string_view link) {
    const std::string lower = ToLower(link);
    return !Contains(lower, "feature=modal") && !Contains(lower, "/modal?");
}

void FirebaseManager::OnDeepLinkActivated(const std::string& link) {
    // Repeats are matched on the exact text, so the same query in another order counts as a new
    // link. Pop-up links skip the search and are processed each time they arrive.
    if (ShouldFilterReceivedLink(link) && std::ranges::find(_receivedDeepLinks, link) != _receivedDeepLinks.end())
        return;
    // Recorded before it is processed, so a link that yields no command is not tried again either,
    // unless it is a pop-up's.
    _receivedDeepLinks.push_back(link);
    ProcessDynamicLinkData(link);
}

void FirebaseManager::ProcessDynamicLinkData(const std::string& url) {
    const QueryParameters query = GetDictionaryFromQueryString(url);
    const auto feature = query.find("feature");
    if (feature == query.end()) return;
    Deeplink::DeepLinkData data{.Url = url, .Type = Deeplink::DeepLinkFactory::GetTypeFromPath(feature->second)};
    for (const auto& [key, value] : query) data.Params[key] = value;
    CommandPtr command;
    // An out_of_range from the factory is logged and leaves the command null, which ends the work
    // below; other exceptions pass on to the caller.
    try {
        command = _cmdFactory->MakeCommand(data.Type, data);
    } catch (const std::out_of_range& error) {
        BDebug::LogWarning(LogCat::DeepLink, "A dynamic link was left: {}", error.what());
    }
    if (!command) return;
    _cmdManager->PushCmd(std::move(command), true);
    Analytics::LogEvent(DeepLinkReceivedEvent(feature->second, url));
}

std::string FirebaseManager::DynamicLinkUrlBuilder(const std::string& socialRequestType, const std::string& contentUid,
                                                   const std::string& name, const std::string& avatar,
                                                   const std::string& country, const std::string& iapPackUid,
                                                   const std::string& sentTime) {
    QueryParameters query{{"feature", socialRequestType}};
    // Only the choice of branch ignores case; "feature" keeps the caller's spelling. A kind
    // outside the three gets no further parameters, so "News" gives just feature=News.
    const std::string kind = ToLower(socialRequestType);
    const std::string userId = MultiDevice::GetUserId();
    if (kind == "poishare") {
        query["poi_uid"] = contentUid;
        query["from_uid"] = userId;
    } else if (kind == "buddygift") {
        query["from_uid"] = userId;
        query["from_avatar"] = avatar;
        query["from_country"] = country;
        query["from_name"] = name;
        query["iap_uid"] = iapPackUid;
        query["sent_time"] = sentTime;
    } else if (kind == "invite") {
        query["from_uid"] = userId;
        query["sent_time"] = sentTime;
    }
    return SetQueryStringFromDictionary(TargetAddress, query);
}

DynamicLinkComponents FirebaseManager::CreateDynamicLinkComponents(
    const std::string& socialRequestType, const std::string& contentUid, const std::string& name,
    const std::string& avatar, const std::string& country, const std::string& title, const std::string& message,
    const std::string& imageUrl, const std::string& iapPackUid, const std::string& sentTime) const {
    std::string image = imageUrl;
    // The preview image is picked in three steps: the caller's, then SocialMetaImageUrl from the
    // config, then the remote address of FallbackShareImage. The config record may be missing,
    // hence the test of misc first.
    if (image.empty()) {
        const auto misc = _config->TryGetDefaultFromDictionary<PBConfig::MiscConfig>();
        image = misc && !misc->SocialMetaImageUrl.empty() ? std::string(misc->SocialMetaImageUrl)
                                                          : RemoteAddresses::GetFileUrl(FallbackShareImage);
    }
    const std::string app = PlatformUtil::GetAppIdentifier();
    // An empty title or message is replaced by localized text, so callers pass "" to get the
    // default. One app identifier serves as both bundle id and package name.
    return {
        .link = DynamicLinkUrlBuilder(socialRequestType, contentUid, name, avatar, country, iapPackUid, sentTime),
        .domainUriPrefix = DomainUriPrefix,
        .source = "dynamic_link",
        .medium = "dynamic_link",
        .campaign = socialRequestType,
        .term = MultiDevice::GetUserId(),
        .content = contentUid,
        .bundleId = app,
        .appStoreId = std::string(AppStoreId),
        .packageName = app,
        .title = title.empty() ? _localizationManager->getLocalizedText("FIREBASE_LINKING_SHARE_TEXT_TITLE") : title,
        .description = message.empty()
                           ? _localizationManager->getLocalizedText("FIREBASE_LINKING_SHARE_TEXT_DESCRIPTION")
                           : message,
        .imageUrl = image};
}

void FirebaseManager::SharePOILink(const std::string& contentUid, const std::string& title, const std::string& message,
                                   const std::string&, const std::string& imageUrl,
                                   std::function<void(bool)> callback) {
    // Title and message are used twice: in the link's preview, where empty ones get localized
    // text, and in the shared text, where they stay as given.
    ShareLink(CreateDynamicLinkComponents("poishare", contentUid, "", "", "", title, message, imageUrl, "", ""), title,
              message, std::move(callback));
}

void FirebaseManager::ShareBuddyGiftLink(const std::string& sentTime, const std::string& giftIapUid,
                                         const std::string& title, const std::string& msg, const std::string& name,
                                         const std::string& avatar, const std::string& country,
                                         std::function<void(bool)> callback) {
    // The preview is left to the localized defaults and the fallback image steps; title and msg
    // appear only in the text sent with the link.
    ShareLink(CreateDynamicLinkComponents("buddygift", "", name, avatar, country, "", "", "", giftIapUid, sentTime),
              title, msg, std::move(callback));
}

void FirebaseManager::GetInviteLink(const std::string& sentTime,
                                    std::function<void(std::optional<std::string>)> callback) {
    const DynamicLinkComponents components =
        CreateDynamicLinkComponents("invite", "", "", "", "", "", "", "", "", sentTime);
    System<CloudPlatform>().GetShortLink(
        components.LongLink(), [life = Owner(this), callback = std::move(callback)](const ShortLinkResult& result) {
            // The reply can come after the manager has gone; the callback is then not called at
            // all.
            if (!life.IsAlive() || !callback) return;
            if (result.cancelled) BDebug::LogError(LogCat::DeepLink, "GetShortLinkAsync was canceled.");
            if (!result.link && !result.cancelled)
                BDebug::LogError(LogCat::DeepLink, "GetShortLinkAsync encountered an error: {}", result.error);
            callback(result.link);
        });
}

void FirebaseManager::ShareLink(const DynamicLinkComponents& components, const std::string& title,
                                const std::string& text, std::function<void(bool)> callback) {
    System<CloudPlatform>().GetShortLink(
        components.LongLink(),
        [this, life = Owner(this), title, text, callback = std::move(callback)](const ShortLinkResult& result) {
            if (!life.IsAlive()) return;
            if (!result.link) {
                if (result.cancelled)
                    BDebug::LogError(LogCat::DeepLink, "GetShortLinkAsync was canceled.");
                else
                    BDebug::LogError(LogCat::DeepLink, "GetShortLinkAsync encountered an error: {}", result.error);
                // A failed shortening ends here with false, without opening the sheet.
                if (callback) callback(false);
                return;
            }
            // The message puts title, text and link on a line each; the link is also passed by
            // itself as the content of Link.url.
            StartRoutine(this, OpenShareSheet(this, *result.link, fmt::format("{}\n{}\n{}", title, text, *result.link),
                                              callback));
        });
}

}  // namespace QFN
