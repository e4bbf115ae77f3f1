/*
 * Signs the player in to the cloud service and merges a document about them into the "users"
 * collection under their uid. Authenticate connects on first use, picks a Facebook or an anonymous
 * sign-in, and its success leads to PostData one frame later. PostData can also be called
 * directly. Failures, whether thrown at once or delivered by a promise, end in the log and don't
 * reach the caller.
 */
#include "account/cloud/FirebaseAuthenticateWrapper.h"

#include "account/login/IAccountManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/FacebookManager.h"
#include "core/Util.h"
#include "core/analytics/Analytics.h"
#include "core/device/PlatformUtil.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

constexpr auto FacebookProviderId = "facebook.com";

}  // namespace

void FirebaseAuthenticateWrapper::Authenticate() {
    if (!_service) Initialize();
    // The cast of a null pointer is null, so a missing manager, or one of another type, counts as
    // having no credential.
    const auto* facebook = dynamic_cast<const FacebookManager*>(_account.TryGetPlatformManager(AccountType::Facebook));
    const bool hasCredential = facebook && facebook->IsLoggedIn();
    // A current user is enough unless Facebook is logged in but not yet linked. So a player who
    // began anonymously and later logs in to Facebook goes through sign-in again, this time with
    // the credential.
    if (_service->HasCurrentUser() && (!hasCredential || _service->IsLinkedTo(FacebookProviderId))) return;
    try {
        const Promise<> signIn = hasCredential ? _service->SignInWithCredentialAsync(
                                                     FacebookProviderId, facebook->CrossPlatformAccessTokenString())
                                               : _service->SignInAnonymouslyAsync();
        // The failure handler is attached to the promise that Then returns, so it comes after the
        // sign-in step. The catch below is for exceptions thrown while the operation is being
        // started.
        LogFailure(signIn.Then(this, &FirebaseAuthenticateWrapper::PostDataInternal),
                   hasCredential ? "SignInWithCredentialAsync" : "SignInAnonymouslyAsync");
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Firebase: Exception while auth: {}", error.what());
    }
}

// Leaves the sign-in's callback first and writes in the next frame, so PostData checks the user
// and uid as they are then.
void FirebaseAuthenticateWrapper::PostDataInternal() {
    CallNextFrame(this, [this] { PostData(); });
}

void FirebaseAuthenticateWrapper::PostData() {
    const std::string& uid = _account.Profile().Uid();
    // The uid is the document's key, so nothing can be written without one. Returning quietly lets
    // callers post at any time.
    if (!_service || !_service->HasCurrentUser() || uid.empty()) return;
    try {
        LogFailure(_service->MergeDocument("users", uid, Document()), "PostData");
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Firebase: Firestore exception on post data: {}", error.what());
    }
}

// The handler keeps name as a view until the operation ends, so callers must pass text that lives
// that long, such as a string literal.
void FirebaseAuthenticateWrapper::LogFailure(const Promise<>& operation, std::string_view name) {
    operation.Catch(this, [name](const std::exception& error) {
        // Tested first because a cancellation is also a std::exception and would otherwise be
        // logged as a general error.
        if (dynamic_cast<const ICloudService::Cancelled*>(&error))
            return BDebug::LogError(LogCat::General, "Firebase: {} was canceled.", name);
        BDebug::LogError(LogCat::General, "Firebase: {} encountered an error: {}", name, error.what());
    });
}

// Builds the fields afresh from the current profile, last level and player. Needs a local player
// to be present.
Data::Map FirebaseAuthenticateWrapper::Document() const {
    const TamSprigProfile& profile = _account.Profile();
    Data::Map fields{{"uid", profile.Uid()},
                     {"country", profile.Country()},
                     {"platform", PlatformUtil::GetPlatform()},
                     {"game_version", PlatformUtil::GetAppVersion()},
                     {"os_version", PlatformUtil::GetPlatformVersion()},
                     {"device_type", PlatformUtil::GetDevice()}};

    const std::pair<const char*, std::string> unlessEmpty[] = {
        {"name", profile.Name()},
        {"fb_name", profile.FacebookName()},
        {"fb_id", profile.FacebookId()},
        {"fb_email", profile.FacebookEmail()},
        {"phone_number", profile.PhoneNumber()},
        {"provided_email", profile.ProvidedEmail()},
        {"apple_id", profile.AppleId()},
        {"apple_given_name", profile.AppleGivenName()},
        {"apple_family_name", profile.AppleFamilyName()},
        {"apple_email", profile.AppleEmail()},
        {"google_id", profile.GoogleId()},
        {"google_email", profile.GoogleEmail()},
        {"google_display_name", profile.GoogleDisplayName()},
        {"line_id", profile.LineId()},
        {"line_display_name", profile.LineDisplayName()},
    };
    for (const auto& [key, text] : unlessEmpty) {
        // Details that the player hasn't given are left out of the document and not sent as
        // blanks. The trophies below follow the same rule at zero.
        if (!text.empty()) fields[key] = text;
    }
    if (profile.Trophies > 0) fields["trophies"] = profile.Trophies;

    const LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    fields["last_level_num"] = lastLevel.LevelNum;
    // Stored as the enum's number, so renumbering LevelOutcome would change the meaning of
    // documents already written.
    fields["last_level_outcome"] = ToUnderlying(lastLevel.LevelOutcome);
    fields["last_level_tier"] = lastLevel.LevelStage;
    fields["last_level_played"] = lastLevel.LastPlayedMarkerUid;
    fields["last_unlocked_location"] = profile.LastUnlockedLocationId();
    fields["highest_passed_level"] = profile.HighestPassedLevelId();

    const Player& player = *_account.LocalPlayer();
    fields["ads_watched"] = player.GetAdsWatched();
    fields["revenue"] = player.TotalSpendOnIAP();
    fields["player_segment"] = Analytics::GetPlayerSegment(player.TotalSpendOnIAP());
    // Sent as text, unlike the plain numbers around it.
    fields["tzoffset"] = std::to_string(Util::GetTimeZoneOffset());
    return fields;
}

}  // namespace QFN
