#pragma once

#include "account/player/GameEventTypes.h"
#include "account/player/QuestStates.h"
#include "config_tables/QuestTables.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class AsyncLoadableImage;
class AsyncLoadablePrefab;
class UIRewardComponent;
class LocalizedTextPro;

/// One rank of the rank panel: its picture, title and reward, and whether it is to reach, to claim or claimed.
class PassportRanksObjectiveView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PassportRanksObjectiveView>& type);

    void Setup(const FBConfig::QuestObjectiveConfig& objective, ObjectiveState state,
               std::function<void()> claimCallback);
    void SetAsCurrent();
    void SetReachedBackground();
    void ClaimObjective();

private:
    void InitWithContextInternal(IContext& context) override;

    Ref<Node> _inProgressHolder, _readyToClaimHolder, _claimedHolder;
    std::vector<Ref<UIRewardComponent>> _rewards;
    std::vector<Ref<Node>> _currentRankObjects;
    Ref<Node> _reachedRankBackground;
    std::vector<Ref<LocalizedTextPro>> _titles, _descriptions;
    Ref<Button> _claimButton;
    Ref<AsyncLoadableImage> _image;
    /// In the picture's place for a card's goal, whose picture is the person of the card.
    Ref<AsyncLoadablePrefab> _figure;
    MaterialSwapper _materialSwapper;
    std::function<void()> _claimCallback;
};

}  // namespace QFN
