// The player's two switches on this device, and the record of the last level played, for code that has no context.
#pragma once

#include "account/level/LastLevelPlayedData.h"

namespace QFN {

class IPlayerManager;

namespace PlayerProfileLocal {

inline constexpr std::string_view TUTORIAL_ENABLED = "TutorialEnabled";
inline constexpr std::string_view NARRATIVE_ENABLED = "NarrativeEnabled";

void SetupPlayerManager(IPlayerManager& playerManager);
[[nodiscard]] bool IsInitialized();

/// One object for the whole run, which follows the saved game. Empty before there is a player.
[[nodiscard]] LastLevelPlayedData& GetLastLevelPlayedData();
/// It reaches the disk with the next save.
void SetLastLevelPlayedData(const LastLevelPlayedData& data);

[[nodiscard]] bool IsTutorialEnabled();
void SetTutorialEnabled(bool isEnabled);
[[nodiscard]] bool IsNarrativeEnabled();
void SetNarrativeEnabled(bool isEnabled);

}  // namespace PlayerProfileLocal
}  // namespace QFN
