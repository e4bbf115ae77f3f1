#pragma once

#include <functional>
#include <vector>

#include "core/context/IContext.h"
#include "ui/deeplink/DeepLinkData.h"

namespace QFN {

class IAsyncCommandManager;
class ICommandFactory;
class IConfig;
class ILocalizationManager;

/// What a shared link's preview and its tracking hold.
struct DynamicLinkComponents {
    std::string link;
    std::string domainUriPrefix;
    std::string source, medium, campaign, term, content;
    std::string bundleId, appStoreId, packageName;
    std::string title, description, imageUrl;

    /// The long form of the link, which the platform shortens and resolves.
    [[nodiscard]] std::string LongLink() const;
};

/// The dynamic links of the cloud platform: each one that opens the app runs its link's command, and the player's
/// shares of a place, a buddy gift or an invite are made into short links and handed to the share sheet. Made by each
/// start-up and registered in the global context; it stops hearing links when that context is released.
class FirebaseManager : public Object, public IContextReleasable {
public:
    /// The domain of the game's short links; a setting.
    static inline std::string DomainUriPrefix = "tamsprig.page.link";
    /// The page that a shared link opens where the game is not installed.
    static constexpr std::string_view TargetAddress = "https://www.quillfen.com/#games";
    static constexpr std::string_view FallbackShareImage = "notifications/Captain_1038x1038.png";
    static constexpr std::string_view AppStoreId = "284913760";

    FirebaseManager(ICommandFactory& cmdFactory, IAsyncCommandManager& cmdManager,
                    ILocalizationManager& localizationManager, IConfig& config);

    /// Starts hearing links once the platform is ready; on a desktop's own builds it does nothing.
    void Init();
    void ReleaseByContext(IContext& context) override;

    /// `sentTime` is not used. The callback tells whether the share sheet shared the link.
    void SharePOILink(const std::string& contentUid, const std::string& title, const std::string& message,
                      const std::string& sentTime, const std::string& imageUrl, std::function<void(bool)> callback);
    void ShareBuddyGiftLink(const std::string& sentTime, const std::string& giftIapUid, const std::string& title,
                            const std::string& msg, const std::string& name, const std::string& avatar,
                            const std::string& country, std::function<void(bool)> callback);
    /// The short link's address, or none on failure.
    void GetInviteLink(const std::string& sentTime, std::function<void(std::optional<std::string>)> callback);

    /// The address that a shared link of that kind opens, with the query of its kind.
    [[nodiscard]] static std::string DynamicLinkUrlBuilder(const std::string& socialRequestType,
                                                           const std::string& contentUid, const std::string& name,
                                                           const std::string& avatar, const std::string& country,
                                                           const std::string& iapPackUid, const std::string& sentTime);
    [[nodiscard]] DynamicLinkComponents CreateDynamicLinkComponents(
        const std::string& socialRequestType, const std::string& contentUid, const std::string& name,
        const std::string& avatar, const std::string& country, const std::string& title, const std::string& message,
        const std::string& imageUrl, const std::string& iapPackUid, const std::string& sentTime) const;
    /// A link that is not a pop-up's is carried out once a run.
    [[nodiscard]] static bool ShouldFilterReceivedLink(std::string_view link);

    [[nodiscard]] const std::vector<std::string>& ReceivedDeepLinks() const { return _receivedDeepLinks; }

private:
    void OnFirebaseInitialized();
    void OnDeepLinkActivated(const std::string& link);
    void ProcessDynamicLinkData(const std::string& url);
    /// Shortens the link and, at the end of the frame, opens the share sheet with it.
    void ShareLink(const DynamicLinkComponents& components, const std::string& title, const std::string& text,
                   std::function<void(bool)> callback);

    ICommandFactory* _cmdFactory;
    IAsyncCommandManager* _cmdManager;
    ILocalizationManager* _localizationManager;
    IConfig* _config;
    std::vector<std::string> _receivedDeepLinks;
};

}  // namespace QFN
