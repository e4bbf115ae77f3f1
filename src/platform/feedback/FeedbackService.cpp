/*
 * Decides whether to ask for feedback and sends it by mail app or game server. Initialize fetches
 * the services and lets the config replace the default texts; the conditions are then evaluated by
 * Lua. Both ways of sending leave the same stored mark, which from then on keeps ShouldShow false.
 */
#include "platform/feedback/FeedbackService.h"

#include "config_records/ContentRecords.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "expr/LuaManager.h"
#include "net/json/IRPCService.h"
#include "net/json/RPCFactory.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

void Remember(std::string_view key) {
    Settings& settings = System<Settings>();
    settings.SetInt(key, 1);
    // Saved at once, so that the mark does not depend on a later save.
    settings.Save();
}

}  // namespace

void FeedbackService::Initialize(IContext& appContext) {
    _config = appContext.TryResolve<IConfig>().Get();
    _lua = appContext.TryResolve<LuaManager>().Get();
    _rpcService = appContext.TryResolve<IRPCService>().Get();
    if (_config) SetupFeedbackConfig(*_config, nullptr);
}

void FeedbackService::SetupFeedbackConfig(IConfig& config, const UpdatedConfigs* updatedConfigs) {
    // Null stands for the first load, which reads the record without asking what changed.
    if (updatedConfigs && !updatedConfigs->Overlaps<PBConfig::FeedbackConfig>()) return;
    const auto record = config.TryGetDefaultFromDictionary<PBConfig::FeedbackConfig>();
    if (!record) return;
    // A text that the record leaves out keeps its default, so that a mail never loses the player's words; one that it
    // sets, even to nothing, replaces it.
    const auto take = [](std::string& field, const PBString& value) {
        if (value.HasValue()) field = value;
    };
    take(_showingPredicate, record->ShowingPredicate);
    take(_hidingPredicate, record->HidingPredicate);
    take(_mailSubject, record->MailSubject);
    take(_mailBody, record->MailBodyPlaceholder);
    take(_mailTo, record->MailTo);
    // Unlike the texts, the reward is taken over without a check for a value.
    _coinReward = record->CoinReward;
}

bool FeedbackService::DidSendFeedback() const { return System<Settings>().GetInt(DidSendFeedbackKey) == 1; }

bool FeedbackService::ShouldShow() const {
    if (!_lua) return false;
    // The hiding condition is evaluated just when the showing one holds.
    return _lua->EvaluateExpression(_showingPredicate) && !_lua->EvaluateExpression(_hidingPredicate) &&
           !DidSendFeedback();
}

bool FeedbackService::IsAutoTrigerrable() const {
    // The stored mark is checked first, which spares the Lua evaluation once the prompt has come
    // up by itself.
    return System<Settings>().GetInt(AutoFeedbackPopupKey) == 0 && ShouldShow();
}

void FeedbackService::AutomaticallyPoppedUp() { Remember(AutoFeedbackPopupKey); }

std::string FeedbackService::GenerateMailBody(const std::string& feedbackBody,
                                              const std::optional<std::string>& email) const {
    const Device& device = System<Device>();
    try {
        // The template is known only at run time, so its errors show up here as exceptions. It may
        // use {0} to {4}; a "{5}" throws and leads to the fallback.
        return fmt::format(fmt::runtime(_mailBody), feedbackBody, email.value_or("N/A"), MultiDevice::GetDeviceId(),
                           device.operatingSystem, device.model);
    } catch (const fmt::format_error&) {
        // A template from the config that does not read is sent as it stands, with the player's text.
        return feedbackBody + "\n" + _mailBody;
    }
}

void FeedbackService::TriggerFeedbackMailer(const std::string& feedbackBody, const std::optional<std::string>& email) {
    // Subject and body are escaped because a line break or an ampersand in the player's text would
    // otherwise break the address.
    const std::string address = "mailto:" + _mailTo + "?subject=" + EscapeURL(_mailSubject) +
                                "&body=" + EscapeURL(GenerateMailBody(feedbackBody, email));
    System<Window>().OpenUrl(address);
    // Whether the player then sends it cannot be told.
    Remember(DidSendFeedbackKey);
}

void FeedbackService::SendMailSilently(const std::string& feedbackBody, const std::string& email,
                                       std::function<void(bool)> onFeedbackSent) {
    if (!_rpcService) {
        // Without the server service the callback hears false before this call returns, and
        // nothing is marked as sent.
        if (onFeedbackSent) onFeedbackSent(false);
        return;
    }
    const Device& device = System<Device>();
    _rpcService->AddRequest(
        RPCFactory::SendFeedback(email, feedbackBody, MultiDevice::GetUserId(), device.operatingSystem, device.model,
                                 Bind(this, [onFeedbackSent = std::move(onFeedbackSent)](const RPCResponse& response) {
                                     // A delivered response still counts as failed if its "error"
                                     // is a string; the mark is then not set, so the player may be
                                     // asked again.
                                     const bool sent = response.IsDelivered() && !response.Result["error"].IsString();
                                     if (sent) Remember(DidSendFeedbackKey);
                                     if (onFeedbackSent) onFeedbackSent(sent);
                                 })));
    // AddRequest comes first, so that this call finds the request among those to run.
    _rpcService->ExecuteRequests();
}

}  // namespace QFN
