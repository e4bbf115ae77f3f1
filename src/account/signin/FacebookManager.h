// The Facebook sign-in provider, its graph queries and the payload of an invitation to a match.
#pragma once

#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "engine/runtime/TypeInfo.h"

namespace QFN {

class ILocalizationManager;
class IProfileManager;

/// Builds the text of one graph query: `StartBuilding().My().Fields().Id().Name().EndBuilding()`.
class FacebookQueryBuilder {
public:
    [[nodiscard]] static FacebookQueryBuilder StartBuilding() { return {}; }

    FacebookQueryBuilder& My() { return Append("me?"); }
    FacebookQueryBuilder& Friends() { return Append("me/friends?"); }
    FacebookQueryBuilder& InvitableFriends() { return Append("/me/invitable_friends?"); }
    FacebookQueryBuilder& Fields();
    FacebookQueryBuilder& Id() { return Field("id,"); }
    FacebookQueryBuilder& FirstName() { return Field("first_name,"); }
    FacebookQueryBuilder& LastName() { return Field("last_name,"); }
    FacebookQueryBuilder& Name() { return Field("name,"); }
    FacebookQueryBuilder& Email() { return Field("email,"); }
    FacebookQueryBuilder& SquarePicture(int width, int height);
    /// Nothing for an empty token.
    FacebookQueryBuilder& AccessToken(std::string_view token);
    /// Logs a query that ends before its fields.
    [[nodiscard]] std::string EndBuilding() const;

private:
    FacebookQueryBuilder& Append(std::string_view piece);
    FacebookQueryBuilder& Field(std::string_view piece);

    std::string _query;
    bool _buildingFields = false;
};

/// What an invitation to a match carries.
struct MatchInviteData {
    MatchInviteData() = default;
    MatchInviteData(int region, std::string roomName, int gameArena, double sentTime)
        : Region(region), GameArena(gameArena), RoomName(std::move(roomName)), SentTime(sentTime) {}

    [[nodiscard]] bool IsValid() const { return Region != -1 && GameArena != -1 && !RoomName.empty(); }
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] Data::Map Serialize() const;
    /// Throws DataError unless all four keys are there.
    void Deserialize(const Data::Map& data);

    int Region = -1;
    int GameArena = -1;
    std::string RoomName;
    double SentTime = 0;
};

/// The provider of Facebook accounts; the Facebook service's state is the only truth of whether the player is signed
/// in. Also reads the friends and the app requests that other players sent. Conditions know it as "facebook".
class FacebookManager : public PlatformManager {
public:
    static constexpr std::string_view CachedAccessTokenStringKey = "CACHED_FB_TOKEN";

    static void Describe(TypeBuilder<FacebookManager>& type);

    explicit FacebookManager(IContext& context, std::unique_ptr<FacebookClient> client = {});

    QFN::AccountType AccountType() const override { return AccountType::Facebook; }
    void Init(std::function<void()> callback) override;
    bool IsLoggedIn() const override;
    std::string UserId() const override;
    void TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) override;
    void Login(std::function<void(std::optional<std::string> userId)> callback) override;
    void Logout(std::function<void()> callback) override;
    bool TryLoadProfileInfo() override;

    /// The user id of the current access token, of the provider that was made last.
    [[nodiscard]] static std::string FbUid_Static();
    /// Empty without a current access token.
    [[nodiscard]] std::string CrossPlatformAccessTokenString() const;
    void SetCrossPlatformAccessTokenString(std::string_view token);

    void RefreshAccessToken(std::function<void(bool)> callback);
    void LoadFacebookFriends(std::function<void(std::optional<std::vector<std::string>>)> callback);
    void InviteFacebookFriendsToGame(ILocalizationManager& localization);
    void InviteFacebookFriendsToGame(const std::string& title, const std::string& message, double time);
    void InviteFacebookFriendToMatch(const std::string& title, const std::string& message,
                                     const MatchInviteData& invite, const std::string& friendId,
                                     std::function<void(bool)> callback);
    void AppRequest(const std::string& title, const std::string& message, const Data::Map& data,
                    const std::optional<std::vector<std::string>>& recipients, std::function<void(bool)> callback);
    /// The data of each request that carries some, or nothing if they could not be read. Deletes them all.
    void GetFacebookRequests(std::function<void(std::optional<std::vector<Data>>)> callback);
    void DeleteFacebookFriendRequests(const std::vector<Data>& requests);

private:
    void OnProfileAnswer(const std::string& query, const FacebookResult& result);
    [[nodiscard]] static bool UsesCachedToken();

    static inline Ref<FacebookManager> _latest;

    std::unique_ptr<FacebookClient> _client;
    /// Sends the name and picture on once they are known, so that other players see them before the next level.
    Service<IProfileManager> _profiles;
    std::string _cachedAccessTokenString;
    Data::Map _fbInfo;
};

}  // namespace QFN
