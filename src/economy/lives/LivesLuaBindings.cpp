/*
 * Lets conditions apply the life lifter and ask whether it is applied, passing both on to
 * LivesManager, which keeps the answer in the player's record.
 */
#include "economy/lives/LivesLuaBindings.h"

#include "economy/lives/LivesManager.h"
#include "economy/wallet/TransactionTag.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void ILivesLuaBindings::Describe(TypeBuilder<ILivesLuaBindings>& type) {
    type.Method("applyLifeLifter", &ILivesLuaBindings::ApplyIgnoringArgument);
    QFN_MEMBERS(applyLifeLifter, alreadyAppliedLifeLifter, notAppliedLifeLifter);
}

LivesLuaBindings::LivesLuaBindings(LivesManager& lives) : _lives(&lives) {}

void LivesLuaBindings::applyLifeLifter() {
    // The flag must be set first, as MaxLives counts the extra lives only from then on.
    _lives->SetLifeLifterApplied(true);
    _lives->AddLife(
        {.Count = _lives->MaxLives() - _lives->GetNumberOfLives(), .OverridenTransactionTag = TransactionTag::IAP});
}

bool LivesLuaBindings::alreadyAppliedLifeLifter() const { return _lives->LifeLifterApplied(); }

}  // namespace QFN
