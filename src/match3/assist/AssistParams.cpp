/*
 * Lays a config record's tuning over built-in defaults and turns an attempt's win and loss shares
 * into one signed lead. The defaults live in a shared constant object, which both `Assign` and a
 * new `AssistParams` draw on. The aim picks the modifiers that scale the lead, so the same
 * progress can read differently when steering towards a win.
 */
#include "match3/assist/AssistParams.h"

namespace QFN::Match3 {
namespace {

float SkillModifier(const AssistParams& params) {
    return params.Aim.AimAtWinningLevel ? params.Skill.AimToWinSkillModifier : params.Skill.AimToLoseSkillModifier;
}

}  // namespace

AssistConstants::AssistConstants()
    : Control{.BaseStopAssistThreshold = 0.8f,
              .TactialAssistEnabled = true,
              .ResistWinLossThreshold = 0.1f,
              .AssistWinLossThreshold = -0.1f,
              .HardModeHardeningFrequency = 2},
      Global{.DefaultAssistLossStreakRange = {3, 3}, .HelpAmountModifier = 1, .StartHelpingOnMoveNormalized = 0.4f},
      NewAssist{.WinLossModifierOnWin = 1, .WinLossModifierOnLose = 1, .TasLoseRateModifier = 1} {}

AssistConstants::AssistConstants(const PBConfig::AssistConfig& config) : AssistConstants() { Assign(config); }

// Missing parts come from the built-in values, not from what this object held, since it may have
// served another record before. `Internal` and `FinalLucky` are taken as they are, so a record
// without them clears them.
void AssistConstants::Assign(const PBConfig::AssistConfig& config) {
    // Made once: the built-in values hold a list.
    const std::shared_ptr<const AssistConstants> builtIn = AssistParams::BuiltInConstants();
    const auto assign = [](auto& part, const auto& given, const auto& otherwise) { part = given ? *given : otherwise; };
    assign(Control, config.AssistControlConstants, builtIn->Control);
    assign(Global, config.GlobalAssistConstants, builtIn->Global);
    assign(NewAssist, config.NewAssistConstants, builtIn->NewAssist);
    Internal = config.InternalAssistContants;
    FinalLucky = config.FinalLuckySettings;
    // `AssistParamsProvider::GetTacticalMode` divides by this frequency, so a record's 0 must not
    // get through.
    if (Control.HardModeHardeningFrequency == 0) Control.HardModeHardeningFrequency = 2;
}

std::shared_ptr<const AssistConstants> AssistParams::BuiltInConstants() {
    // The default constructor must not call `Assign`, which would ask for this static while it is
    // still being made.
    static const auto constants = std::make_shared<const AssistConstants>();
    return constants;
}

float AssistParams::WinLossValueDiff() const {
    const PBConfig::NewAssistConstants& tuning = Constants->NewAssist;
    const float modifier = Aim.AimAtWinningLevel ? tuning.WinLossModifierOnWin : tuning.WinLossModifierOnLose;
    // With win 0.5, loss 0.3, modifier 1 and skill modifier 1 this gives 0.2 / 2 = 0.1.
    return (WinValue - LossValue) / (modifier + SkillModifier(*this));
}

std::string AssistParams::ToString() const {
    return fmt::format("AP WV={:.2f} LV={:.2f} SM={:.2f} DIFF={:.2f}", WinValue, LossValue, SkillModifier(*this),
                       WinLossValueDiff());
}

}  // namespace QFN::Match3
