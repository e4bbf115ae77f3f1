#pragma once

#include <string_view>

#include "core/analytics/BaseEvent.h"

namespace QFN {

namespace Analytics::Funnel {

inline constexpr auto Name = "funnel";

namespace Category {
inline constexpr auto Nux = "nux";
inline constexpr auto Social = "social";
}  // namespace Category

namespace Family {
inline constexpr auto Nux1 = "nux1";
inline constexpr auto Tutorial = "tutorial";
}  // namespace Family

namespace Item {
inline constexpr auto SkippedIntroVideo = "SkippedIntroVideo";
inline constexpr auto TapToContinue = "TapToContinue";
inline constexpr auto LandingScreenAppearFunnel = "LandingScreenAppearFunnel";
inline constexpr auto PlayButtonTapFunnel = "PlayButtonTapFunnel";
inline constexpr auto ParisLocationButtonTapFunnel = "ParisLocationButtonTapFunnel";
inline constexpr auto EnterMatch3Funnel = "EnterMatch3Funnel";
inline constexpr auto PepperTappedFunnel = "PepperTappedFunnel";
inline constexpr auto TapKnowMoreFunnel = "TapKnowMoreFunnel";
inline constexpr auto TradeWithPepperFunnel = "TradeWithPepperFunnel";
inline constexpr auto SpecialQuestCompleted = "SpecialQuestCompleted";
}  // namespace Item
}  // namespace Analytics::Funnel

/// One of a new player's first steps, which is reported once in their life.
struct FunnelEvent : BaseEvent {
    FunnelEvent(std::string_view category, std::string_view family, std::string_view item);

    [[nodiscard]] static FunnelEvent FunnelEventWithLevel(std::string_view levelName, std::string_view levelUid);

    /// Its name at the attribution service.
    [[nodiscard]] std::string GetAppsFlyerEventName() const;

    /// Logs it and notes that in the player's saved game, unless it is noted already or is no step of the funnel.
    void LogOnce(auto& player) const {
        if (!ShouldBeRecord || player.IsNuxStepCompleted(NuxName)) return;
        Log();
        player.AddNuxStepCompleted(NuxName);
    }

    /// What the saved game knows the step by.
    std::string NuxName;
    /// Whether the attribution service hears of it.
    bool AppsFlyerCompatible = false;

private:
    void Log() const;
};

}  // namespace QFN
