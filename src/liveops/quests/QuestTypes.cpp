#include "liveops/quests/QuestTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/quests/GenericInteractableDialog.h"
#include "liveops/quests/QuestsMenuItem.h"

namespace QFN {

void RegisterQuestTypes(TypeRegistry& registry) {
    registry.Add<QuestsMenuItem, GenericInteractableDialogViewPresenter>();
}

}  // namespace QFN
