// The pop-up that plays a dialog: each phrase a speech bubble beside its speaker, a tap to hurry it or to go on, and
// an outro once the phrases are used up.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/widgets/narrative/NarrativeCharacterWidget.h"
#include "world/narrative/Dialog.h"

namespace QFN {

class Animator;
class Button;
class GameEventIcon;
class IGameEventManager;
class IGameEventResourceManager;
class Image;
class GoPool;
class IConfig;
class LocalizedTextPro;
class Template;

/// Where a dialog of an event shows the event's name. Events are not built yet, so it shows for none.
class DialogHeaderView : public Component {
public:
    static void Describe(TypeBuilder<DialogHeaderView>& type);

    void Init(IContext& context);
    /// For an event's dialog, the header of the event that "EventUid" names; without one, no header.
    void RefreshForType(DialogType dialogType, const Data& specialParams);

private:
    IGameEventManager* _gameEventManager = nullptr;
    IGameEventResourceManager* _gameEventResourceManager = nullptr;
    Ref<GameEventIcon> _gameEventIcon;
    Ref<Node> _completionHeaderHolder, _competitionHeaderHolder;
    Ref<LocalizedTextPro> _completionHeaderTitle, _completionHeaderSubTitle, _competitionHeaderTitle,
        _competitionHeaderSubTitle;
    Ref<Image> _leagueImage;
};

/// A character placed by a dialog: the height of the bubble above it, and a sideways shift of that bubble.
class DialogCharacterAnchorOverride : public Component {
public:
    static void Describe(TypeBuilder<DialogCharacterAnchorOverride>& type);

    float Height = 0;
    float HorizontalOffest = 0;
};

struct DialogsSettings {
    static void Describe(TypeBuilder<DialogsSettings>& type);

    float CharacterSwitchingTime = 0.3f;
    float DelayBeforeCharacterFirstSpecchbubble = 0.1f;
};

class CustomMessageManager;

class DialogModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<DialogModalViewPresenter>& type);
    DialogModalViewPresenter();
    ~DialogModalViewPresenter() override;

    /// The end is reported through the pop-up's hide; this is never raised.
    Signal<> DialogEnded;

    void SetupDialog(Dialog dialog, DialogType dialogType, Data specialParams);
    void Click() { _clicked = true; }
    /// The bubble's animation has come to the moment for its text.
    void SpeechbubbleCallback(int slot);

private:
    friend class CustomMessageManager;

    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    Routine DialogRoutine(Data specialParams);
    Routine LoadCharacter(std::string name, std::shared_ptr<CharacterData> result, std::shared_ptr<bool> failed);
    bool OnCharacterLoaded(const std::shared_ptr<const Template>& asset, const PBConfig::Phrase& message);
    Routine TriggerOutro();
    void HideAll();

    std::vector<Ref<LocalizedTextPro>> _messagesText, _messagesTags;
    std::vector<Ref<Node>> _messagesHolder, _tagsHolder, _characterContainers;
    std::vector<float> _characterScales;
    std::vector<Ref<Animator>> _speechBubbleAnimators, _characterAnimators;
    OrderedMap<std::string, Asset<Template>> _specialFX;
    float _outroTime = 4;
    Ref<Animator> _showHideAnimator;
    Ref<Button> _okButton;
    Ref<DialogHeaderView> _dialogHeader;
    float _timeOfMessageAppearingAnimation = 0.5f;
    DialogsSettings _settings;
    float _timeOfNonSkippableRangeWithSkippingIntro = 0.7f;
    float _timeOfNonSkippableRangeWithoutSkippingIntro = 0.3f;
    Asset<Template> _genericMessagePrefab;
    Ref<Node> _genericMessageHolder, _genericCharactersHolder;

    std::vector<CharacterData> _charactersAsset;
    std::unique_ptr<CustomMessageManager> _messageManager;
    Dialog _dialog;
    bool _clicked = false;
    RoutineHandle _dialogRoutine;
};

using IDialogModalViewPresenter = DialogModalViewPresenter;

class DialogModalController : public BaseModalsController<IDialogModalViewPresenter> {
public:
    /// A queued dialog goes ahead of ordinary pop-ups.
    [[nodiscard]] int DisplayPriority() const override { return -200; }
    /// Takes a DialogModalSetupParams.
    void Setup(const ModalSetupParamsBase& setupParams) override;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnPostHide() override { OnDialogEnded(); }
    void TryToGenerateDialog();
    void OnDialogEnded();

    Dialog _dialog;
    std::string _dialogUid;
    std::function<void()> _endCallback;
    Service<IConfig> _config;
    DialogType _dialogType = DialogType::None;
    Data _specialParams;
};

}  // namespace QFN
