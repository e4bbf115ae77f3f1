/*
 * Forwards the inventory and skill modifier accessors to the current player's own data, so they
 * need a player to exist; the setters change the record in memory and leave saving to the caller.
 */
#include "account/player/IPlayerManager.h"

#include "account/player/Player.h"

namespace QFN {

IInventory& IPlayerManager::PlayerInventory() const { return Player().Inventory(); }

float IPlayerManager::GetOnAimToWinSkillModifier() const { return Player().PlayerDO().OnAimToWinSkillModifier; }

float IPlayerManager::GetOnAimToLoseSkillModifier() const { return Player().PlayerDO().OnAimToLoseSkillModifier; }

void IPlayerManager::SetOnAimToWinSkillModifier(float value) { Player().PlayerDO().OnAimToWinSkillModifier = value; }

void IPlayerManager::SetOnAimToLoseSkillModifier(float value) { Player().PlayerDO().OnAimToLoseSkillModifier = value; }

}  // namespace QFN
