#include "platform/helpdesk/HelpDeskManager.h"

#include <fmt/format.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/LanguageHelper.h"
#include "log/BDebug.h"

namespace QFN {

std::string HelpDeskError::ToString() const {
    return fmt::format("Error code: {}, description: {}", Code, Description);
}

HelpDeskManager::HelpDeskManager(std::shared_ptr<IHelpDeskImpl> helpDeskImpl) : _helpDeskImpl(std::move(helpDeskImpl)) {
    if (!_helpDeskImpl) BDebug::LogError(LogCat::HelpDesk, "Hep desk implementation is null");
}

void HelpDeskManager::Init(IContext& context) {
    _accountManager = context.TryResolve<IAccountManager>();
    _playerManager = context.TryResolve<IPlayerManager>();
    if (_helpDeskImpl) _helpDeskImpl->Initialize(context);
}

void HelpDeskManager::ReleaseByContext(IContext&) {
    if (_updatesCheck) _updatesCheck.Stop();
}

std::string HelpDeskManager::PlayerType() const {
    if (!_playerManager || !_playerManager->HasPlayer()) return "Non_Payer";
    const Player& player = _playerManager->Player();
    if (player.IsSuperWhale()) return "Super_Fan";
    if (player.IsWhale()) return "Fan";
    if (player.IsPayer()) return "Payer";
    return "Non_Payer";
}

Data::Map HelpDeskManager::UserFields() const {
    const bool hasProfile = _accountManager != nullptr;
    return {{"player_type", PlayerType()},
            {"user_id", MultiDevice::GetUserId()},
            {"email", hasProfile ? _accountManager->Profile().FacebookEmail() : ""},
            {"highest_passed_level", hasProfile ? _accountManager->Profile().HighestPassedLevelId() : ""},
            {"game_name", GameName}};
}

Data::Map HelpDeskManager::CustomTicketFields() const {
    const bool hasProfile = _accountManager != nullptr;
    return {{"Platform", PlatformUtil::GetPlatform()},
            {"Version", PlatformUtil::GetFullAppVersion()},
            {"OS Version", PlatformUtil::GetPlatformVersion()},
            {"Country", PlatformUtil::GetCurrentCountryCode()},
            {"Language", LanguageHelper::GetISOCodeFromSystemLanguage()},
            {"PlayerType", PlayerType()},
            {"Email", hasProfile ? _accountManager->Profile().FacebookEmail() : ""},
            {"Highest Passed Level", hasProfile ? _accountManager->Profile().HighestPassedLevelId() : ""},
            {"Device", PlatformUtil::GetDevice()},
            {"Game", GameName}};
}

std::vector<std::string> HelpDeskManager::Tags() const {
    std::vector<std::string> tags;
    const bool hasPlayer = _playerManager && _playerManager->HasPlayer();
    if (hasPlayer && _playerManager->Player().IsPayer()) tags.emplace_back("Payer");
    if (hasPlayer && _playerManager->Player().IsWhale()) tags.emplace_back("Whale");
    tags.push_back(_accountManager ? _accountManager->Profile().HighestPassedLevelId() : "");
    tags.emplace_back(GameName);
    return tags;
}

void HelpDeskManager::ShowHelpCenter() {
    SendPlayerDetails();
    HelCenterOptions options;
    options.ContactConfiguration = HelCenterOptions::ContactConfig{.CustomFields = CustomTicketFields()};
    if (_helpDeskImpl) _helpDeskImpl->ShowHelpCenterWithConfig(options);
}

void HelpDeskManager::CreateTicket() {
    SendPlayerDetails();
    if (_helpDeskImpl) _helpDeskImpl->ShowRequestCreationWithConfig("", Tags(), CustomTicketFields());
}

void HelpDeskManager::CreateTicket(std::string_view subject) {
    if (_helpDeskImpl) _helpDeskImpl->ShowRequestCreationWithConfig(subject, Tags(), CustomTicketFields());
}

void HelpDeskManager::ShowAllMyTickets() {
    ResetNewTicketsState();
    SendPlayerDetails();
    if (_helpDeskImpl) _helpDeskImpl->ShowRequestList();
}

void HelpDeskManager::ResetNewTicketsState() {
    if (!_hasNewTicketResponse) return;
    _hasNewTicketResponse = false;
    TicketRespondedStateChanged(false);
}

void HelpDeskManager::SetNotificationToken(std::string_view token) {
    if (_helpDeskImpl) _helpDeskImpl->SetNotificationToken(token);
}

void HelpDeskManager::Login(std::string_view profileName, std::string_view profileEmail) {
    if (_helpDeskImpl) _helpDeskImpl->Login(profileName, profileEmail);
}

void HelpDeskManager::SendPlayerDetails() {
    if (_helpDeskImpl)
        _helpDeskImpl->SetUserFields(UserFields(), [](const Data::Map&, const std::optional<HelpDeskError>& error) {
            if (error)
                BDebug::LogError(LogCat::HelpDesk, "Error occured on setting player fields {}", error->ToString());
        });
    RestartUpdatesCheck();
}

void HelpDeskManager::RestartUpdatesCheck() {
    if (_updatesCheck) _updatesCheck.Stop();
    _updatesCheck = StartRoutine(this, CheckUpdates());
}

Routine HelpDeskManager::CheckUpdates() {
    while (true) {
        if (_helpDeskImpl) _helpDeskImpl->GetUpdates(Bind(this, &HelpDeskManager::OnUpdates));
        co_await RealSeconds(UPDATES_CHECK_PERIOD);
    }
}

void HelpDeskManager::OnUpdates(const std::optional<HelpDeskUpdatesResponse>& response) {
    if (!response || response->IsError()) return;
    if (response->HasUpdate() == _hasNewTicketResponse) return;
    _hasNewTicketResponse = response->HasUpdate();
    TicketRespondedStateChanged(_hasNewTicketResponse);
}

}  // namespace QFN
