// How a competition's season ended for the player: promoted, demoted or started again, with the event's character in
// the colours of the league it leads to. And the form that asks for an e-mail address and a phone number, for a
// lottery or for a prize sent by post.
#pragma once

#include <functional>

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "util/DateTime.h"

namespace QFN {

class Animator;
class CompetitionGameEvent;
class GameEventBase;
class IGameEventManager;
class IGameEventResourceManager;
class Image;
class InputField;
class LocalizedTextPro;
class Profile;
class Rig;
class Text;
class UIRewardComponent;
struct Sprite;

class ICompetitionEventPromotionDemotionViewPresenter : public ModalsViewPresenter {
public:
    virtual void Setup(LeagueChangeMessageType messageType, GameEventBase* gameEvent) = 0;
};

class CompetitionEventPromotionDemotionViewPresenter : public ICompetitionEventPromotionDemotionViewPresenter {
public:
    static void Describe(TypeBuilder<CompetitionEventPromotionDemotionViewPresenter>& type);

    void Setup(LeagueChangeMessageType messageType, GameEventBase* gameEvent) override;
    void PlayShieldSound();
    void PlaySpeechbubbleSound();
    void DisposeResources() override;
    void ReleaseResources();

    /// The league that the season leads to: the next for a promotion, the previous for a demotion, else Fire.
    [[nodiscard]] static League TargetLeague(LeagueChangeMessageType messageType, League current);
    [[nodiscard]] Rig* Character() const { return _character.Get(); }

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    void RefreshCharacter();
    void OnCharacterLoaded(const std::shared_ptr<const class Template>& asset);

    Ref<Text> _leagueText;
    Ref<LocalizedTextPro> _titleText, _subtitleText, _messageText, _characterNameText;
    Ref<Node> _promotionState, _demotionState, _characterHolder;
    std::vector<Ref<Image>> _promotionShields;
    Ref<Image> _promotionShield, _demotionShield;
    bool _allowSwitchCharacterSkinFromCurrentLeague = true;
    std::string _titleLocKeyRestart = "GE_RESTART_MODAL_TITLE";
    std::string _titleLocKeyPromoted = "GE_PROMOTED_MODAL_TITLE";
    std::string _titleLocKeyDemoted = "GE_DEMOTED_MODAL_TITLE";
    std::string _subTitleLocKeyRestarted = "GE_DEMOTED_MODAL_SUBTITLE";
    std::string _subTitleLocKeyPromoted = "GE_PROMOTED_MODAL_SUBTITLE";
    std::string _subTitleLocKeyDemoted = "GE_DEMOTED_MODAL_SUBTITLE";
    std::string _dialogMessageLocKeyRestarted = "GE_RESTARTED_MODAL_MESSAGE";
    std::string _dialogMessageLocKeyPromoted = "GE_PROMOTED_MODAL_MESSAGE";
    std::string _dialogMessageLocKeyDemoted = "GE_DEMOTED_MODAL_MESSAGE";

    Ref<Rig> _character;
    bool _characterCreated = false;
    std::string _cachedCharacterName;
    LeagueChangeMessageType _messageType = LeagueChangeMessageType::None;
    League _targetLeague = League::Fire;
    std::string _eventUid;
    Service<IGameEventResourceManager> _resourceManager;
};

class CompetitionEventPromotionDemotionModalController
    : public BaseModalsController<ICompetitionEventPromotionDemotionViewPresenter> {
public:
    using IModalsController::Setup;

    void Setup(LeagueChangeMessageType leagueChangeType, GameEventBase& gameEvent,
               std::function<void()> onCloseCallback);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnPostHide() override;

    std::function<void()> _closeCallback;
    Service<IGameEventManager> _gameEventManager;
};

}  // namespace QFN
