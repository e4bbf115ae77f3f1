/*
 * Signs the player in through the Facebook client, then reads and sends graph data for that
 * player. The client decides whether someone is signed in and under which id; the token text for
 * queries comes from it too or, in editor and standalone builds, from a string kept in memory.
 * Queries are put together by a small text builder, sent through the client and answered later in
 * callbacks that parse the JSON. A profile answer is written into the account's profile and then
 * passed on to the profile service. Automatic sign-in runs `Init` itself before it looks at the
 * client's state.
 */
#include "account/signin/FacebookManager.h"

#include "account/login/IAccountManager.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/TamSprigProfile.h"
#include "base/StackTrace.h"
#include "core/AppDefinesConverter.h"
#include "core/device/MultiDevice.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// Walks down nested maps one key at a time and stops with null when a step is not a map or lacks
// the key, so a caller needs one check for the whole path. The result points into `data` and must
// not outlive it. For the path picture, data, url, an answer whose picture is plain text gives
// null instead of an error.
const Data* FindIn(const Data& data, std::initializer_list<std::string_view> path) {
    const Data* at = &data;
    for (const std::string_view key : path)
        if (!at->IsMap() || !(at = at->Find(key))) return nullptr;
    return at;
}

}  // namespace

// The query builder.

FacebookQueryBuilder& FacebookQueryBuilder::Append(std::string_view piece) {
    _query += piece;
    return *this;
}

// Sets the flag that `Field` checks and that tells `AccessToken` there is a list to close. It
// belongs right after the piece that ends in '?', such as `me?`.
FacebookQueryBuilder& FacebookQueryBuilder::Fields() {
    _buildingFields = true;
    return Append("fields=");
}

// The piece is appended even when the list was not opened, and the log entry is the only sign of
// the wrong order. Pieces bring their own trailing comma, so they can follow each other in any
// order.
FacebookQueryBuilder& FacebookQueryBuilder::Field(std::string_view piece) {
    if (!_buildingFields)
        BDebug::LogError(LogCat::Social, "Can not add field to {} query, specify fields= first", _query);
    return Append(piece);
}

// Turning the redirect off makes the service describe the picture in JSON instead of sending the
// image, which is why `OnProfileAnswer` can read an address from the answer.
FacebookQueryBuilder& FacebookQueryBuilder::SquarePicture(int width, int height) {
    return Field(fmt::format("picture.redirect(false).type(square).width({}).height({}),", width, height));
}

FacebookQueryBuilder& FacebookQueryBuilder::AccessToken(std::string_view token) {
    if (token.empty()) return *this;
    // The token has to come after the last field, because the comma of that field is swapped for
    // '&' here. With the token T, `me?fields=id,name,` becomes
    // `me?fields=id,name&access_token=T,`, and `EndBuilding` takes off the last comma.
    if (_buildingFields) {
        if (_query.ends_with(',')) _query.pop_back();
        _query += '&';
    }
    return Append(fmt::format("access_token={},", token));
}

// A query that stops at '?' or '=', such as `me?` or `me?fields=`, is logged but still returned
// unchanged, so the caller gets text in either case. Otherwise one trailing comma is cut from the
// returned copy and the builder keeps its own text.
std::string FacebookQueryBuilder::EndBuilding() const {
    if (_query.ends_with('=') || _query.ends_with('?')) {
        BDebug::LogError(LogCat::Social, "Failed to build query {}", _query);
        return _query;
    }
    return _query.ends_with(',') ? _query.substr(0, _query.size() - 1) : _query;
}

// The invitation to a match.

std::string MatchInviteData::ToString() const {
    return fmt::format("region={} arena={} roomName={}", Region, GameArena, RoomName);
}

// These key names are the ones `Deserialize` asks for, so a renamed key has to change in both
// places, and invitations sent under the old name would then be refused.
Data::Map MatchInviteData::Serialize() const {
    return {{"region", Region}, {"game_arena", GameArena}, {"room_name", RoomName}, {"sent_time", SentTime}};
}

// Reads the keys one after another and ignores extra ones, such as the sender's id and the type
// that `InviteFacebookFriendToMatch` adds. Because the fields are set as they are read, a missing
// `room_name` throws after `Region` and `GameArena` have already changed.
void MatchInviteData::Deserialize(const Data::Map& data) {
    const auto require = [&](std::string_view key) -> const Data& {
        const Data* value = data.Find(std::string(key));
        if (!value) throw DataError(fmt::format("The invitation has no {}", key));
        return *value;
    };
    Region = static_cast<int>(require("region").AsInt());
    GameArena = static_cast<int>(require("game_arena").AsInt());
    RoomName = require("room_name").ToText();
    SentTime = require("sent_time").AsDouble();
}

// The provider.

void FacebookManager::Describe(TypeBuilder<FacebookManager>& type) {
    QFN_MEMBERS(TryLoadProfileInfo, GetPlatformToken);
    type.Property("IsLoggedIn", &FacebookManager::IsLoggedIn).Property("UserId", &FacebookManager::UserId);
}

FacebookManager::FacebookManager(IContext& context, std::unique_ptr<FacebookClient> client)
    : PlatformManager(context),
      _client(client ? std::move(client) : SignInClients::MakeLocalFacebook(context)),
      _profiles(context.TryResolve<IProfileManager>()) {
    _latest = this;
}

// Decides where the token text lives. When true, the getter and the setter below work on the
// string in memory; when false, the client holds the token and the setter does nothing.
bool FacebookManager::UsesCachedToken() {
    return AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild;
}

void FacebookManager::Init(std::function<void()> callback) {
    // Once the client is initialized, a further call goes straight on to the callback, so
    // `TryAutoLogin` can call this without asking first. The callback must not be empty, since it
    // is called without a test.
    if (_client->IsInitialized()) return callback();
    _client->Init(Bind(this, std::move(callback)));
    // A token is a secret, so builds without the service's own store keep it for the run only, and forget one that
    // was written before.
    if (UsesCachedToken()) System<Settings>().DeleteKey(CachedAccessTokenStringKey);
}

bool FacebookManager::IsLoggedIn() const { return _client->IsLoggedIn(); }

std::string FacebookManager::UserId() const {
    const auto token = _client->CurrentAccessToken();
    return token ? token->UserId : "";
}

// Gives an empty id until a provider has been made, because the pointer is set in the constructor.
std::string FacebookManager::FbUid_Static() { return _latest ? _latest->UserId() : ""; }

std::string FacebookManager::CrossPlatformAccessTokenString() const {
    if (UsesCachedToken()) return _cachedAccessTokenString;
    const auto token = _client->CurrentAccessToken();
    return token ? token->TokenString : "";
}

void FacebookManager::SetCrossPlatformAccessTokenString(std::string_view token) {
    if (UsesCachedToken()) _cachedAccessTokenString = token;
}

// A standalone build that is not the editor reports failure at once, without touching the client.
void FacebookManager::TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) {
    if (AppDefinesConverter::StandaloneBuild && !AppDefinesConverter::EditorBuild) return callback(false, *this);
    Init(Bind(this, [this, callback] {
        if (!IsLoggedIn()) return callback(false, *this);
        const std::string before = FbUid_Static();
        // The outcome of the refresh is ignored on purpose of the comparison: success means that
        // the user id is the same before and after. A refresh that fails but leaves the same
        // player signed in still counts, while one that ends with another id or none does not.
        RefreshAccessToken(Bind(this, [this, before, callback](bool) { callback(FbUid_Static() == before, *this); }));
    }));
}

// Reports true only when the answer brings a token with no error and no cancelling. Standalone
// builds outside the editor have nothing to refresh here and report true without asking the
// client.
void FacebookManager::RefreshAccessToken(std::function<void(bool)> callback) {
    if (AppDefinesConverter::StandaloneBuild && !AppDefinesConverter::EditorBuild) return callback(true);
    _client->RefreshCurrentAccessToken(Bind(this, [callback](const FacebookResult& result) {
        if (!result.Error.empty() || result.Cancelled) return callback(false);
        if (!result.AccessToken) BDebug::LogWarning(LogCat::Social, "Access token is null on refresh");
        callback(result.AccessToken.has_value());
    }));
}

// Tries a refresh first and ignores its result, because what matters is whether the client now has
// a player signed in. If so, the current id is returned and no permission dialog is opened.
void FacebookManager::Login(std::function<void(std::optional<std::string> userId)> callback) {
    RefreshAccessToken(Bind(this, [this, callback](bool) {
        if (IsLoggedIn()) return callback(UserId());
        _client->LogInWithReadPermissions(
            {"public_profile", "email", "user_friends"}, Bind(this, [this, callback](const FacebookResult& result) {
                // All three conditions are needed: the answer has to carry a token, carry no
                // error, and agree with the client's own state. The token is stored before the
                // callback runs, so the callback can already send queries.
                if (result.AccessToken && result.Error.empty() && IsLoggedIn()) {
                    SetCrossPlatformAccessTokenString(result.AccessToken->TokenString);
                    return callback(result.AccessToken->UserId);
                }
                // The raw answer may hold the token, so only whether there was one is told.
                if (!result.Cancelled)
                    BDebug::LogWarning(LogCat::Social,
                                       "Login with permissions failed, aTokenIsNull={}, error='{}', isLoggedIn={}",
                                       !_client->CurrentAccessToken(), result.Error, IsLoggedIn());
                // Cancelling and failing look the same to the caller, an empty id; they differ in
                // that a cancelled dialog is not logged.
                callback(std::nullopt);
            }));
    }));
}

// Leaves the service first, then drops the copy in memory and any stored key, so
// `CrossPlatformAccessTokenString` has no old token to hand out. Unlike in `Login`, the callback
// may be empty.
void FacebookManager::Logout(std::function<void()> callback) {
    _client->LogOut();
    if (UsesCachedToken()) {
        _cachedAccessTokenString.clear();
        System<Settings>().DeleteKey(CachedAccessTokenStringKey);
    }
    // There may be no account manager yet, and signing out has to work without one.
    if (AccountManager) AccountManager->Profile().SetFacebookName("");
    if (callback) callback();
}

bool FacebookManager::TryLoadProfileInfo() {
    const std::string token = CrossPlatformAccessTokenString();
    // Both checks are needed, because in builds with a token in memory the client can have a
    // player signed in while that string is still empty.
    if (!IsLoggedIn() || Trim(token).empty()) return false;
    const std::string query = FacebookQueryBuilder::StartBuilding()
                                  .My()
                                  .Fields()
                                  .Id()
                                  .FirstName()
                                  .LastName()
                                  .Name()
                                  .Email()
                                  .SquarePicture(100, 100)
                                  .AccessToken(token)
                                  .EndBuilding();
    _client->API(query, "GET",
                 Bind(this, [this, query](const FacebookResult& result) { OnProfileAnswer(query, result); }));
    // True means that the request was sent, not that the profile is filled in; that happens in
    // `OnProfileAnswer`.
    return true;
}

void FacebookManager::OnProfileAnswer(const std::string& query, const FacebookResult& result) {
    if (!result.Error.empty()) {
        // The query ends in the token, which stays out of the log.
        const std::string shown = query.substr(0, query.find("access_token="));
        return BDebug::LogWarning(LogCat::Social, "Failed to load facebook account info Error: {} , Query: {}",
                                  result.Error, shown);
    }
    const std::optional<Data> answer = Data::FromJson(result.RawResult);
    if (!answer || !answer->IsMap())
        return BDebug::LogWarning(LogCat::Social, "[FacebookManager::LoadFacebookInfo] response parse error: {}",
                                  answer ? "not an object" : "not JSON");
    // Stored before the account manager is checked, so the answer is kept even when there is no
    // profile to write it to.
    _fbInfo = answer->AsMap();
    const Data* url = FindIn(*answer, {"picture", "data", "url"});
    if (!AccountManager)
        return BDebug::LogWarning(LogCat::Social, "[FacebookManager::LoadFacebookInfo] AccountManager is null");
    Profile& profile = AccountManager->Profile();
    // A missing picture or name clears the old value in the profile, whereas a missing e-mail
    // address leaves the old one alone.
    profile.SetFacebookAvatar(url ? url->ToText() : "");
    const Data* name = answer->Find("name");
    profile.SetFacebookName(name ? name->ToText() : "");
    if (const Data* email = answer->Find("email")) profile.SetFacebookEmail(email->ToText());
    // The profile went out before this answer came, when the player signed in.
    if (_profiles) _profiles->UpdateLocalUserProfileIfNeeded();
}

// An empty optional means that the list could not be read: not signed in, no token, an error or an
// unreadable answer. An empty list means that the answer named no friends.
void FacebookManager::LoadFacebookFriends(std::function<void(std::optional<std::vector<std::string>>)> callback) {
    const std::string token = CrossPlatformAccessTokenString();
    if (!IsLoggedIn() || Trim(token).empty()) return callback(std::nullopt);
    const std::string query = FacebookQueryBuilder::StartBuilding()
                                  .Friends()
                                  .Fields()
                                  .Id()
                                  .Name()
                                  .FirstName()
                                  .LastName()
                                  .SquarePicture(100, 100)
                                  .AccessToken(token)
                                  .EndBuilding();
    _client->API(query, "GET", Bind(this, [callback](const FacebookResult& result) {
                     if (!result.Error.empty()) {
                         BDebug::LogWarning(LogCat::Social,
                                            "Failed to load facebook friends info Error: {} , Query: me/friends",
                                            result.Error);
                         return callback(std::nullopt);
                     }
                     const std::optional<Data> answer = Data::FromJson(result.RawResult);
                     if (!answer || !answer->IsMap()) {
                         BDebug::LogWarning(LogCat::Social,
                                            "[FacebookManager::LoadSaveFacebookFriends] responce parse error: {}",
                                            answer ? "not an object" : "not JSON");
                         return callback(std::nullopt);
                     }
                     // An entry without a text id still adds an empty string, while an entry that
                     // is not a map is left out. Callers should therefore expect blank ids in the
                     // list.
                     std::vector<std::string> ids;
                     if (const Data* friends = answer->Find("data"); friends && friends->IsList())
                         for (const Data& person : friends->AsList())
                             if (person.IsMap()) ids.push_back(person["id"].IsString() ? person["id"].AsString() : "");
                     callback(std::move(ids));
                 }));
}

// Invites with the localized texts and a sent time of 0.
void FacebookManager::InviteFacebookFriendsToGame(ILocalizationManager& localization) {
    InviteFacebookFriendsToGame(localization.getLocalizedText("SOCIAL_FB_INVITE_TITLE"),
                                localization.getLocalizedText("SOCIAL_FB_INVITE_MESSAGE"), 0);
}

// Names no recipients and passes an empty callback, so the caller does not learn whether anything
// was sent.
void FacebookManager::InviteFacebookFriendsToGame(const std::string& title, const std::string& message, double time) {
    const Data::Map data{{"type", "invite"}, {"from_uid", MultiDevice::GetUserId()}, {"sent_time", time}};
    AppRequest(title, message, data, std::nullopt, {});
}

void FacebookManager::InviteFacebookFriendToMatch(const std::string& title, const std::string& message,
                                                  const MatchInviteData& invite, const std::string& friendId,
                                                  std::function<void(bool)> callback) {
    // The four invitation keys come first, then the sender and the type are added to the same map.
    // The type sets it apart from the general invitation, which uses "invite".
    Data::Map data = invite.Serialize();
    data["from_uid"] = MultiDevice::GetUserId();
    data["type"] = "matchinvite";
    AppRequest(title, message, data, std::vector{friendId}, std::move(callback));
}

// The payload travels as JSON text, which is why `GetFacebookRequests` parses the data of a
// request a second time. The callback may be empty; if given, it also hears false when nobody is
// signed in.
void FacebookManager::AppRequest(const std::string& title, const std::string& message, const Data::Map& data,
                                 const std::optional<std::vector<std::string>>& recipients,
                                 std::function<void(bool)> callback) {
    if (!IsLoggedIn()) {
        BDebug::LogWarning(LogCat::Social, "[FacebookManager.InviteFacebookFriendsToGame()] not logged in to invite");
        if (callback) callback(false);
        return;
    }
    _client->AppRequest(
        message, recipients, Data(data).ToJson(), title, Bind(this, [callback](const FacebookAppRequestResult& result) {
            if (!result.Error.empty())
                BDebug::LogWarning(LogCat::Social, "[FacebookManager.FacebookAppRequest()] error: {}", result.Error);
            // A dialog closed without sending says so too: nobody waits for ever.
            if (callback) callback(result.Error.empty() && result.To.has_value());
        }));
}

// Hands the payloads over first and deletes the requests afterwards, so a request is normally seen
// once. An empty optional means a failed read, and in that case nothing is deleted.
void FacebookManager::GetFacebookRequests(std::function<void(std::optional<std::vector<Data>>)> callback) {
    const std::string token = CrossPlatformAccessTokenString();
    if (!IsLoggedIn() || Trim(token).empty()) return callback(std::nullopt);
    _client->API(fmt::format("me/apprequests?access_token={}", token), "GET",
                 Bind(this, [this, callback](const FacebookResult& result) {
                     if (!result.Error.empty()) {
                         BDebug::LogWarning(LogCat::Social, "Failed GetFBFriendRequests: {}", result.Error);
                         return callback(std::nullopt);
                     }
                     const std::optional<Data> answer = Data::FromJson(result.RawResult);
                     if (!answer) {
                         BDebug::LogWarning(LogCat::Social,
                                            "[FacebookManager.GetFacebookRequests()]: Exception {} {} happenedwhile "
                                            "trying to parse facebook response {}",
                                            "not JSON", CurrentStackTrace(), result.RawResult);
                         return callback(std::nullopt);
                     }
                     const Data* requests = answer->IsMap() ? answer->Find("data") : nullptr;
                     // An answer without a list counts as no requests, not as a failure.
                     if (!requests || !requests->IsList()) return callback(std::vector<Data>());
                     std::vector<Data> payloads;
                     for (const Data& request : requests->AsList()) {
                         const Data* data = request.IsMap() ? request.Find("data") : nullptr;
                         // A request without data adds nothing to the result, yet it is still
                         // among those deleted below.
                         if (!data) continue;
                         const std::optional<Data> payload = Data::FromJson(data->ToText());
                         // Data that does not parse to a map leaves an empty entry in its place.
                         // Three requests, one without data and one with broken data, give two
                         // entries, one of them empty.
                         payloads.push_back(payload && payload->IsMap() ? *payload : Data());
                     }
                     callback(std::move(payloads));
                     // `requests` points into `answer`, which lives until this lambda ends, so the
                     // list is still valid after the callback.
                     DeleteFacebookFriendRequests(requests->AsList());
                 }));
}

void FacebookManager::DeleteFacebookFriendRequests(const std::vector<Data>& requests) {
    if (!IsLoggedIn())
        return BDebug::LogWarning(LogCat::Social,
                                  "[FacebookManager.DeleteFacebookFriendRequests()] not logged in to delete requests");
    const std::string token = CrossPlatformAccessTokenString();
    if (Trim(token).empty()) return;
    // Sends one delete call per request and does not wait for the answers; a failed one is logged
    // and does not stop the rest.
    for (const Data& request : requests) {
        const std::string id = request.IsMap() ? request["id"].ToText() : "";
        _client->API(
            fmt::format("{}?access_token={}", id, token), "DELETE", Bind(this, [](const FacebookResult& result) {
                if (!result.Error.empty())
                    BDebug::LogWarning(LogCat::Social, "Failed DeleteFacebookFriendRequests: {}", result.Error);
            }));
    }
}

}  // namespace QFN
