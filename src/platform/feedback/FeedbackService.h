#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/IConfig.h"
#include "core/context/IContext.h"

namespace QFN {

class IRPCService;
class LuaManager;

/// Whether the game may ask the player for feedback, and the sending of it: as a mail prepared in the mail app, or
/// quietly through the game server. It remembers on the device that feedback was sent and that the prompt came up by
/// itself, and carries the coins that a prompt promises. A service of the app context.
class FeedbackService : public Object {
public:
    static constexpr std::string_view DidSendFeedbackKey = "DidSendFeedback";
    static constexpr std::string_view AutoFeedbackPopupKey = "AutoFeedbackPopup";
    static constexpr std::string_view DefaultMailSubject = "KVRN Feedback";
    static constexpr std::string_view DefaultMailBody =
        "{0}\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nEmail : {1}, Device UDID : {2}, OS : {3}, Device Model : {4}";
    /// Where the mails go unless the config says otherwise; a setting.
    static constexpr std::string_view SupportMail = "support@quillfen.com";

    void Initialize(IContext& appContext);

    [[nodiscard]] bool DidSendFeedback() const;
    [[nodiscard]] int GetCoinReward() const { return _coinReward; }
    void SetCoinReward(int coins) { _coinReward = coins; }

    /// The showing condition holds, the hiding one does not, and nothing was sent yet.
    [[nodiscard]] bool ShouldShow() const;
    /// Also: the prompt never came up by itself.
    [[nodiscard]] bool IsAutoTrigerrable() const;
    void AutomaticallyPoppedUp();

    /// No address gives "N/A".
    [[nodiscard]] std::string GenerateMailBody(const std::string& feedbackBody,
                                               const std::optional<std::string>& email) const;
    /// Opens the mail app with the message prepared, which counts as sent.
    void TriggerFeedbackMailer(const std::string& feedbackBody, const std::optional<std::string>& email);
    /// The callback hears whether the server took it.
    void SendMailSilently(const std::string& feedbackBody, const std::string& email,
                          std::function<void(bool)> onFeedbackSent);

private:
    void SetupFeedbackConfig(IConfig& config, const UpdatedConfigs* updatedConfigs);

    IConfig* _config = nullptr;
    LuaManager* _lua = nullptr;
    IRPCService* _rpcService = nullptr;
    std::string _showingPredicate, _hidingPredicate;
    std::string _mailSubject{DefaultMailSubject}, _mailBody{DefaultMailBody}, _mailTo{SupportMail};
    int _coinReward = 150;
};

}  // namespace QFN
