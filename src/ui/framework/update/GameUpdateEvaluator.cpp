/*
 * Decides at start-up whether the player is asked or forced to update, by comparing the app's own
 * version with those in the config records for this platform. The command makes an evaluator and
 * calls Evaluate, which leaves its verdict in _method and the newest record in _target.
 * ShowUpdateDialog and UpdateApp read those two fields, so Evaluate has to run first. The command
 * succeeds at once when there is no update, after the answer when it is optional, and not at all
 * when it is forced.
 */
#include "ui/framework/update/GameUpdateEvaluator.h"

#include "config/IConfig.h"
#include "core/context/AppInterfaces.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {
namespace {

constexpr int OkButton = 1;
constexpr std::string_view Digits = "0123456789";

/// The numbers joined by points that the text begins with, up to four; nothing if one is too large.
GameUpdateEvaluator::Version LeadingNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string_view piece : Split(text, '.')) {
        const std::string_view digits = piece.substr(0, piece.find_first_not_of(Digits));
        if (digits.empty()) break;
        const auto number = ParseNumber<int>(digits);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        // A piece with a tail ends the version: "1.4.2-beta.7" gives 1, 4 and 2.
        if (digits != piece || numbers.size() == 4) break;
    }
    return numbers;
}

}  // namespace

GameUpdateEvaluator::Version GameUpdateEvaluator::ParseVersion(std::string_view text, Version fallback) {
    if (text.empty()) {
        BDebug::LogDebugError("can't parse empty app version string");
        return fallback;
    }
    // A lone number is no version, so the search goes on behind it: "build 7 of 1.4.0" passes over
    // the 7 and gives 1.4.0. A number too large for an int ends the search with the fallback.
    for (size_t at = text.find_first_of(Digits); at != text.npos;
         at = text.find_first_of(Digits, text.find_first_not_of(Digits, at))) {
        Version version = LeadingNumbers(text.substr(at));
        if (!version) break;
        if (version->size() >= 2) return version;
    }
    BDebug::LogDebugError("can't find app version, using default");
    return fallback;
}

std::vector<GameUpdateEvaluator::AppVersion> GameUpdateEvaluator::GetAppVersionsArray(
    const ConfigDictionary<FBConfig::GameUpdateConfig>& records) {
    std::vector<AppVersion> entries;
    for (const auto& [uid, record] : records) {
        if (!Contains(ToLower(uid), ToLower(PlatformUtil::GetPlatform()))) continue;
        entries.push_back({ParseVersion(record.LastVersion()), ParseVersion(record.MinRequiredVersion()), record});
    }
    // Entries whose version could not be read sort first, and equal versions keep the order of the
    // records, so back() is the newest.
    std::ranges::stable_sort(entries, {}, &AppVersion::Current);
    return entries;
}

bool GameUpdateEvaluator::Evaluate() {
    _method = Method::None;
    const auto records = _context->Resolve<IConfig>().Get<FBConfig::GameUpdateConfig>();
    if (records.IsMissing()) BDebug::LogDebugError("AppVersionArray is null in GameUpdateEvaluator");
    const std::vector<AppVersion> entries = GetAppVersionsArray(records);
    const Version app = ParseVersion(PlatformUtil::GetAppVersion());
    // An installed version that cannot be read asks for no update, which it would otherwise force for ever.
    if (entries.empty() || !app) return false;

    Version required;
    for (const AppVersion& entry : entries) {
        // The newest entry that states a minimum wins, even if an older one asks for more.
        if (entry.Required) required = entry.Required;
    }
    _target = entries.back().Config;
    // Without a minimum, required is below the app's version and forces nothing. With 1.2 required
    // and 2.0 newest, 1.1 is forced, 1.3 is asked and 2.0 is left alone.
    _method = app < required ? Method::Force : app < entries.back().Current ? Method::Optional : Method::None;
    return _method != Method::None;
}

void GameUpdateEvaluator::ShowUpdateDialog(std::function<void()> finalizer) {
    const auto& texts = _context->Resolve<ILocalizationManager>();
    auto& popups = _context->Resolve<GenericModalFactory>();
    const std::string title = texts.getLocalizedText("GENERIC_UPDATE_TITLE");
    const auto onAnswer = Bind(this, [this, finalizer](int button) {
        if (button == OkButton) UpdateApp();
        if (_method == Method::Optional) finalizer();
    });
    // The window stays open after OK, so a player who comes back from the store page without
    // updating still faces it.
    if (_method == Method::Force)
        popups.ShowWithOkButton(title, texts.getLocalizedText(_target.ForceUpdateMessage()), onAnswer,
                                /*autocloseOnOk=*/false);
    if (_method == Method::Optional)
        popups.ShowWithOkCloseButton(title, texts.getLocalizedText(_target.SimpleUpdateMessage()), onAnswer);
}

void GameUpdateEvaluator::UpdateApp() const {
    if (_target.Updateurl().empty()) return BDebug::LogDebugError("no config was selected for update, bypassing..");
    _context->Resolve<IUrlOpener>().OpenUrl(_target.Updateurl());
}

GameUpdateValidatorCommand::GameUpdateValidatorCommand() {
    Code = CommandCode::GameUpdateCommand;
    IsTimeConstraint = false;
}

void GameUpdateValidatorCommand::CommandExecutionStart(IContext& context) {
    // The evaluator is a member because the dialog's callback uses it long after this method has
    // returned.
    if (!_evaluator.emplace(context).Evaluate()) return Succeed();
    _evaluator->ShowUpdateDialog(Bind(this, [this] { Succeed(); }));
}

}  // namespace QFN
