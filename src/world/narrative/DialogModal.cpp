/*
 * Plays a dialog phrase by phrase, each advanced by a click. The controller turns a uid into
 * queued phrases and hands a copy to the view, whose routine loads the speaker, has the phrase
 * laid out, waits for the click and finally plays the outro. The layout has two paths: places 0 to
 * 3 use the template's own nodes and animators, and any other place uses pooled bubbles and
 * speaker widgets chained by promises. The message manager remembers who stands where between
 * phrases, so it is reset before each new dialog.
 */
#include "world/narrative/DialogModal.h"

#include "assets/IAssetsManager.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "log/BDebug.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/narrative/CaptainSound.h"

namespace QFN {
namespace {

// The number of places built into the template; the view's lists are indexed by place up to this
// number.
constexpr int FixedSlots = 4;

// Places 0 to 3 are fixed. Both 4 and -1 count as free places, which are looked up in maps and not
// by index.
bool IsLegacyPosition(int position) { return position >= 0 && position < FixedSlots; }

}  // namespace

/// Lays the phrases out: the four fixed places of the template, and any other place as a speaker who slides in with
/// a bubble of their own. Owned by the dialog's view.
class CustomMessageManager {
public:
    // Used when a figure is missing or its measured height is not positive.
    static constexpr float DEFAULT_HEIGHT = 200;

    explicit CustomMessageManager(DialogModalViewPresenter& view) : _view(view) {
        // The resting positions are kept because the holders are moved for each phrase; offsets
        // are added to these and so do not pile up.
        for (const auto& holder : view._messagesHolder) _messagesBasePosition.push_back(holder->Position());
    }

    void ShowMessage(const PBConfig::Phrase& phrase, const Data& specialParams, CharacterData* character,
                     const Asset<Template>& effect);
    void FastForwardCurrentMessage(const CharacterData& character);
    void Reset();
    /// Null when only fixed places were used: the view then waits its outro time.
    std::optional<Promise<>> TriggerOutro();
    void LegacySetLateMessageText();
    /// What a fixed place's bubble writes once its animation asks for the text.
    void LegacySetupTextMessage(int position, std::string message, std::string characterTag);
    /// A bubble's animation has come to its text: only the place that speaks now writes it.
    void LateMessageTextUpdate(int position);

private:
    // The prefab name of the figure that a fixed place shows; empty when the next speaker there
    // has to enter anew.
    struct HolderState {
        std::string CurrentCharacterUid;
    };

    void HidePrevious();
    void HideCharacterAt(int slot);
    void HideCurrentCharacter(int slot);
    void LegacyShowNewCharacter(int slot, const CharacterData& character, std::function<void()> onShown);
    void SetupCharacter(int slot, const CharacterData& character, std::function<void()> onShown);
    void LegacyShowTextMessage(float height, const CharacterData& character);
    void LegacyPlayCharacterAnimation(const CharacterData& character, std::string_view animationName);
    void SetupSpecialFX(int slot, const Asset<Template>& effect, float height);
    [[nodiscard]] float GetCharacterHeight(const CharacterData& character) const;
    [[nodiscard]] GenericNarrativeMessage& TakeMessage();
    void ShowFreeSlot(const PBConfig::Phrase& phrase, const Data& specialParams, const CharacterData& character);

    DialogModalViewPresenter& _view;
    std::array<Ref<Node>, FixedSlots> _specialFX;
    // A copy of the last phrase shown, so that HidePrevious knows which bubble to take away.
    std::optional<PBConfig::Phrase> _previousMessage;
    // _latePosition is the fixed place whose text is pending. _lastPosition is the place of the
    // latest phrase, fixed or free, and -1 before the first.
    int _latePosition = 0, _lastPosition = -1;
    std::string _lateMessage, _lateCharacterTag;
    std::array<HolderState, FixedSlots> _holdersStates;
    // Each timer has a pending action in the line below: when time is up, or on a fast-forward,
    // the action is taken out and run, so it runs once.
    RoutineHandle _characterSwitchingTween, _characterFirstSpeechBubbleTween;
    std::function<void()> _pendingSwitch, _pendingFirstBubble;
    // Bubbles and speakers on free places, keyed by the phrase's position.
    OrderedMap<int, Ref<GenericNarrativeMessage>> _shownMessages;
    OrderedMap<int, Ref<NarrativeCharacterWidget>> _shownCharacters;
    // Bubbles are reused across phrases and dialogs; an inactive node marks one as available.
    std::vector<Ref<GenericNarrativeMessage>> _genericMessagesPool;
    // The speaker who is leaving a free place while the next one waits; a fast-forward cuts this
    // exit short.
    Ref<NarrativeCharacterWidget> _hidingCharacter;
    std::vector<Vec2> _messagesBasePosition;
};

void CustomMessageManager::ShowMessage(const PBConfig::Phrase& phrase, const Data& specialParams,
                                       CharacterData* character, const Asset<Template>& effect) {
    // Leaves before any state changes, so the previous phrase stays as it was.
    if (!character) return BDebug::LogError(LogCat::General, "CharacterData is missing");
    HidePrevious();
    const int slot = phrase.Position;
    if (!IsLegacyPosition(slot)) {
        ShowFreeSlot(phrase, specialParams, *character);
    } else {
        LegacySetupTextMessage(slot, phrase.Text, phrase.NameTag);
        // Copies, because the bubble may be shown after a delay, while the pointer leads into the
        // view's vector, which can move its elements when another speaker is loaded.
        const CharacterData shown = *character;
        const std::string animation = phrase.AnimationName;
        const auto showBubble = [this, slot, shown, animation, effect] {
            LegacyPlayCharacterAnimation(shown, animation);
            const float height = GetCharacterHeight(shown);
            LegacyShowTextMessage(height, shown);
            SetupSpecialFX(slot, effect, height);
        };
        // The same speaker stays and only the bubble changes. A different one, or one that was
        // hidden, enters first and the bubble follows through the callback.
        if (_holdersStates[slot].CurrentCharacterUid == std::string_view(phrase.CharacterPrefab)) {
            AudioProxy::PlaySound("SpeechBubbleShow");
            showBubble();
        } else {
            AudioProxy::PlaySound(CaptainSound);
            LegacyShowNewCharacter(slot, shown, showBubble);
        }
    }
    // A phrase that names its own place here keeps its speaker, who would otherwise be sent off
    // while starting to talk.
    if (phrase.HideCharacterAtPosition != slot) HideCharacterAt(phrase.HideCharacterAtPosition);
    _previousMessage = phrase;
    // Written after the comparison above and after the hiding, both of which work with the old
    // occupants.
    if (IsLegacyPosition(slot)) _holdersStates[slot].CurrentCharacterUid = phrase.CharacterPrefab;
    _lastPosition = slot;
}

void CustomMessageManager::ShowFreeSlot(const PBConfig::Phrase& phrase, const Data& specialParams,
                                        const CharacterData& character) {
    const int slot = phrase.Position;
    // Taken before any waiting: the bubble becomes active at once and so is reserved for this
    // phrase.
    GenericNarrativeMessage& message = TakeMessage();
    const Ref<GenericNarrativeMessage> bubble = &message;
    // When the same speaker already stands here, there is no entrance and the bubble shows right
    // away.
    if (const Ref<NarrativeCharacterWidget> standing = _shownCharacters.GetOr(slot);
        standing && standing->Name() == character.Name) {
        AudioProxy::PlaySound("SpeechBubbleShow");
        message.Setup(*standing, phrase);
        static_cast<void>(message.Show());
        _shownMessages.insert_or_assign(slot, bubble);
        return;
    }
    // Starts out resolved, so a free place with nobody on it takes the same continuation as one
    // that has to be vacated.
    Promise<> left = Promise<>::Resolved();
    if (const Ref<NarrativeCharacterWidget> standing = _shownCharacters.GetOr(slot)) {
        left = standing->Hide();
        _shownCharacters.erase(slot);
        _hidingCharacter = standing;
    }
    // Everything is captured by value, since the exit can outlast this call and its references.
    left.Then(&_view, [this, slot, phrase, specialParams, character, bubble] {
        _hidingCharacter = nullptr;
        if (!character.Go)
            return BDebug::LogError(LogCat::General, "character.go or transform is null for {}",
                                    std::string_view(phrase.Text));
        auto* widget = character.Go->Get<NarrativeCharacterWidget>();
        if (!widget)
            return BDebug::LogError(LogCat::General, "NarrativeCharacterWidget is null for {}",
                                    std::string_view(phrase.Text));
        AudioProxy::PlaySound(CaptainSound);
        character.Go->SetParent(_view._genericCharactersHolder);
        widget->Setup(character, phrase, specialParams);
        if (!bubble) return;
        bubble->Setup(*widget, phrase);
        // Registered before the entrance starts, so that a fast-forward during it finds the
        // speaker.
        _shownCharacters.insert_or_assign(slot, widget);
        // The bubble waits for the end of the entrance and is registered only when it shows; until
        // then HidePrevious finds nothing to hide here.
        widget->Show().Then(&_view, [this, slot, bubble] {
            if (!bubble) return;
            static_cast<void>(bubble->Show());
            _shownMessages.insert_or_assign(slot, bubble);
        });
    });
}

GenericNarrativeMessage& CustomMessageManager::TakeMessage() {
    for (const auto& message : _genericMessagesPool)
        if (message && !message->GetNode().IsActive()) {
            // Activated before it is handed out, or the next call could return the same bubble
            // again.
            message->GetNode().SetActive(true);
            return *message;
        }
    // The pool grows only when all its bubbles are in use.
    auto& message = _view._genericMessagePrefab->Instantiate<GenericNarrativeMessage>(_view._genericMessageHolder);
    _genericMessagesPool.push_back(&message);
    return message;
}

void CustomMessageManager::HidePrevious() {
    if (!_previousMessage) return;
    const int slot = _previousMessage->Position;
    if (IsLegacyPosition(slot)) return _view._speechBubbleAnimators[slot]->SetTrigger("Outro");
    if (const Ref<GenericNarrativeMessage> shown = _shownMessages.GetOr(slot)) {
        // The node is switched off after the hiding is done, which returns the bubble to the pool.
        // Switching it off earlier would cut the animation and let it be reused too soon.
        shown->Hide().Then(&_view, [shown] {
            if (shown) shown->GetNode().SetActive(false);
        });
        // Erased at once, so the place is free for the next phrase while the old bubble is still
        // leaving.
        _shownMessages.erase(slot);
    }
}

void CustomMessageManager::HideCharacterAt(int slot) {
    if (IsLegacyPosition(slot)) {
        // Forgetting the name makes the same speaker enter again next time. The figure's node
        // stays in its container, so that entrance goes through the switching delay.
        _holdersStates[slot].CurrentCharacterUid.clear();
        _view._characterAnimators[slot]->SetTrigger("Outro");
        if (_specialFX[slot]) std::exchange(_specialFX[slot], nullptr)->Destroy();
        return;
    }
    if (const Ref<NarrativeCharacterWidget> standing = _shownCharacters.GetOr(slot)) {
        static_cast<void>(standing->Hide());
        _shownCharacters.erase(slot);
    }
}

void CustomMessageManager::LegacyShowNewCharacter(int slot, const CharacterData& character,
                                                  std::function<void()> onShown) {
    _characterSwitchingTween.Stop();
    // An empty container has nobody to send off, so the newcomer is set up without the switching
    // time.
    if (_view._characterContainers[slot]->ChildCount() == 0) return SetupCharacter(slot, character, std::move(onShown));
    _view._characterAnimators[slot]->SetTrigger("Outro");
    // Kept in a member and not only in the timer, so that FastForwardCurrentMessage can run it
    // early.
    _pendingSwitch = [this, slot, character, onShown] {
        HideCurrentCharacter(slot);
        SetupCharacter(slot, character, onShown);
    };
    _characterSwitchingTween = CallAfter(&_view, _view._settings.CharacterSwitchingTime, [this] {
        // The member is emptied before the call, so the timer and a fast-forward cannot both run
        // the switch.
        if (const auto action = std::exchange(_pendingSwitch, nullptr)) action();
    });
}

void CustomMessageManager::SetupCharacter(int slot, const CharacterData& character, std::function<void()> onShown) {
    Node& container = *_view._characterContainers[slot];
    if (character.Go) {
        // The figure is moved in from elsewhere, so position, scale and rotation are set anew, the
        // scale from this place's own entry.
        character.Go->SetParent(&container);
        character.Go->SetLocalPosition(Vec3(0));
        character.Go->SetPosition(Vec2(0));
        character.Go->SetScale(_view._characterScales[slot]);
        character.Go->SetRotation(0);
        character.Go->SetActive(true);
    }
    container.SetActive(true);
    // The Outro trigger set at the start of a switch was meant for the figure that has left, so
    // the animator is rebound for the new one.
    _view._characterAnimators[slot]->Rebind();
    // The bubble waits a moment after the figure appears; its action is stored so that a
    // fast-forward can claim it.
    _pendingFirstBubble = std::move(onShown);
    _characterFirstSpeechBubbleTween = CallAfter(&_view, _view._settings.DelayBeforeCharacterFirstSpecchbubble, [this] {
        if (const auto action = std::exchange(_pendingFirstBubble, nullptr)) action();
    });
}

void CustomMessageManager::HideCurrentCharacter(int slot) {
    Node& container = *_view._characterContainers[slot];
    if (container.ChildCount() == 0) return;
    // The figure is switched off and moved next to the container, not destroyed, because
    // _charactersAsset still holds it for later phrases. Moving it out also lets ChildCount report
    // the place as empty.
    Node* first = container.Children().front();
    first->SetActive(false);
    first->SetParent(container.Parent());
    container.SetActive(false);
    if (_specialFX[slot]) std::exchange(_specialFX[slot], nullptr)->Destroy();
}

void CustomMessageManager::LegacyPlayCharacterAnimation(const CharacterData& character,
                                                        std::string_view animationName) {
    // No animation named, no figure or no rig: the speaker keeps the current pose without an
    // error. A named animation that the rig lacks is logged.
    if (animationName.empty() || !character.Go) return;
    Rig* rig = character.Go->GetInChildren<Rig>();
    if (!rig) return;
    if (!rig->HasAnimation(animationName))
        return BDebug::LogError(LogCat::General, "Couldn't fin animation {} for character {}", animationName,
                                character.Name);
    rig->SetAnimation(0, animationName, true);
}

float CustomMessageManager::GetCharacterHeight(const CharacterData& character) const {
    // Without a figure the plain default is returned, without the container's offset that the
    // other cases add.
    if (!character.Go) return DEFAULT_HEIGHT;
    float height = 0;
    // An anchor on the figure sets the height itself and is taken as it stands, even at zero.
    if (const auto* anchor = character.Go->GetInChildren<DialogCharacterAnchorOverride>(true)) {
        height = anchor->Height;
    } else {
        // A size of 300 at scale 0.5 gives 150, and a container at y 40 makes it 190. A size of
        // zero falls back to 200 and gives 240.
        height = character.Go->Size().y * character.Go->Scale().y;
        if (height <= 0) height = DEFAULT_HEIGHT;
    }
    // Reads _latePosition, so LegacySetupTextMessage has to run before this for the same phrase.
    return height + _view._characterContainers[_latePosition]->Position().y;
}

void CustomMessageManager::LegacyShowTextMessage(float height, const CharacterData& character) {
    Node& holder = *_view._messagesHolder[_latePosition];
    const auto* anchor = character.Go ? character.Go->GetInChildren<DialogCharacterAnchorOverride>(true) : nullptr;
    // Counted from the resting position: a base x of 100 with an offset of -20 gives 80, however
    // often the place speaks. The height replaces y altogether.
    holder.SetPosition({_messagesBasePosition[_latePosition].x + (anchor ? anchor->HorizontalOffest : 0), height});
    holder.SetActive(true);
    Animator& bubble = *_view._speechBubbleAnimators[_latePosition];
    bubble.GetNode().SetActive(true);
    // Starts the animation only. The text is written when the animation calls back through
    // SpeechbubbleCallback.
    bubble.SetTrigger("ShowMessage");
}

void CustomMessageManager::LegacySetupTextMessage(int position, std::string message, std::string characterTag) {
    // Stores the phrase without touching the view, so the old bubble does not change its words
    // while it leaves.
    _latePosition = position;
    _lateMessage = std::move(message);
    _lateCharacterTag = std::move(characterTag);
}

void CustomMessageManager::LateMessageTextUpdate(int position) {
    // When place 2 speaks, a late callback from the bubble of place 1 is ignored; otherwise it
    // would write the new text before its time.
    if (position == _latePosition) LegacySetLateMessageText();
}

void CustomMessageManager::LegacySetLateMessageText() {
    _view._messagesText[_latePosition]->SetTextId(_lateMessage);
    Node& tag = *_view._tagsHolder[_latePosition];
    // A phrase without a name tag hides the tag's holder, so the previous speaker's name does not
    // remain.
    tag.SetActive(!_lateCharacterTag.empty());
    if (!_lateCharacterTag.empty()) _view._messagesTags[_latePosition]->SetTextId(_lateCharacterTag);
}

void CustomMessageManager::SetupSpecialFX(int slot, const Asset<Template>& effect, float height) {
    // The old effect goes even when the new phrase has none, so an effect lasts for one phrase at
    // most.
    if (_specialFX[slot]) std::exchange(_specialFX[slot], nullptr)->Destroy();
    if (!effect) return;
    Node& instance = effect->Instantiate(_view._characterContainers[slot]);
    instance.SetScale(1.0f);
    instance.SetPosition({0, height});
    _specialFX[slot] = &instance;
}

void CustomMessageManager::FastForwardCurrentMessage(const CharacterData& character) {
    // No phrase has been shown since the last reset, so there is nothing to hurry.
    if (_lastPosition == -1) return;
    if (!IsLegacyPosition(_lastPosition)) {
        // On a free place the leaving speaker goes first, then the new one stands and the bubble
        // finishes. Each may be missing, depending on how far the entrance has come.
        if (const auto leaving = std::exchange(_hidingCharacter, nullptr)) leaving->InstantHide();
        if (const auto standing = _shownCharacters.GetOr(_lastPosition)) standing->InstantShow();
        if (const auto bubble = _shownMessages.GetOr(_lastPosition)) bubble->FastForward();
        return;
    }
    // Written directly, because jumping to Idle below passes over the part of the animation that
    // would ask for the text.
    LegacySetLateMessageText();
    for (RoutineHandle* timer : {&_characterSwitchingTween, &_characterFirstSpeechBubbleTween}) timer->Stop();
    // Running the switch calls SetupCharacter, which stores the bubble's action and starts its
    // timer again.
    if (const auto action = std::exchange(_pendingSwitch, nullptr)) action();
    // Hence the second stop: without it the timer just started would stay alive after its action
    // has been run below.
    _characterFirstSpeechBubbleTween.Stop();
    if (const auto action = std::exchange(_pendingFirstBubble, nullptr)) action();
    LegacyShowTextMessage(GetCharacterHeight(character), character);
    Animator& bubble = *_view._speechBubbleAnimators[_lastPosition];
    // Triggers still waiting would pull the animators out of Idle again, among them the
    // ShowMessage that LegacyShowTextMessage has just set.
    bubble.ResetTrigger("Outro");
    bubble.ResetTrigger("ShowMessage");
    bubble.Play("Idle");
    Animator& figure = *_view._characterAnimators[_lastPosition];
    figure.ResetTrigger("Outro");
    figure.Play("Idle");
}

void CustomMessageManager::Reset() {
    // Forgotten first, so the next dialog's opening phrase does not try to hide a bubble of this
    // one.
    _previousMessage.reset();
    for (int slot = 0; slot < FixedSlots; ++slot) {
        _holdersStates[slot].CurrentCharacterUid.clear();
        HideCurrentCharacter(slot);
        // A dialog hidden before its outro leaves its last bubble standing: the next dialog starts without it.
        Animator& bubble = *_view._speechBubbleAnimators[slot];
        bubble.Rebind();
        bubble.GetNode().SetActive(false);
        _view._messagesHolder[slot]->SetActive(false);
    }
    for (const auto& [slot, widget] : _shownCharacters)
        if (widget) {
            // Free speakers are moved out of their holder and kept for reuse, as on the fixed
            // places.
            widget->GetNode().SetParent(_view._genericCharactersHolder->Parent());
            widget->Reset();
        }
    _shownCharacters.clear();
    for (const auto& message : _genericMessagesPool)
        if (message) {
            message->Reset();
            // Inactive bubbles count as available, so the whole pool is free for the next dialog.
            message->GetNode().SetActive(false);
        }
    _shownMessages.clear();
    _lastPosition = -1;
}

std::optional<Promise<>> CustomMessageManager::TriggerOutro() {
    // Tells the view that no promise will come and that it has to time the outro itself.
    if (_shownMessages.empty() && _shownCharacters.empty()) return std::nullopt;
    Promise<> done;
    // Runs after the bubbles are gone, so speakers leave second. The returned promise resolves
    // when the last of them has left.
    const auto hideCharacters = [this, done] {
        std::vector<PromiseBase> hides;
        for (const auto& [slot, widget] : _shownCharacters)
            if (widget) hides.push_back(widget->Hide());
        WhenAll(hides).Then(&_view, [done] { done.Resolve(); });
    };
    std::vector<PromiseBase> bubbles;
    for (const auto& [slot, message] : _shownMessages)
        if (message) bubbles.push_back(message->Hide());
    WhenAll(bubbles).Then(&_view, hideCharacters);
    return done;
}

void DialogHeaderView::Describe(TypeBuilder<DialogHeaderView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_gameEventIcon, _completionHeaderHolder, _competitionHeaderHolder, _completionHeaderTitle,
                _completionHeaderSubTitle, _competitionHeaderTitle, _competitionHeaderSubTitle, _leagueImage);
}

void DialogHeaderView::Init(IContext& context) {
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
}

void DialogHeaderView::RefreshForType(DialogType dialogType, const Data& specialParams) {
    // A plain dialog has no header, and the whole node is switched off.
    if (dialogType == DialogType::None) return GetNode().SetActive(false);
    if (dialogType != DialogType::GameEvent)
        throw std::invalid_argument(fmt::format("dialogType: {} is no kind of dialog", static_cast<int>(dialogType)));
    // The parameters may be no map or lack the uid; both are checked before the value is read as a
    // string.
    const bool named = specialParams.IsMap() && specialParams["EventUid"].IsString();
    GameEventBase* event = named && _gameEventManager
                               ? _gameEventManager->FindGameEventByUid(specialParams["EventUid"].AsString())
                               : nullptr;
    // An event that is unnamed or can no longer be found hides the header, and the dialog goes on
    // without it.
    if (!event) return GetNode().SetActive(false);
    LocalizedTextPro* title = nullptr;
    LocalizedTextPro* subTitle = nullptr;
    // The event's type picks one of two layouts. Each branch switches the other off, because the
    // header is reused between dialogs.
    if (dynamic_cast<CompletionGameEvent*>(event)) {
        _completionHeaderHolder->SetActive(true);
        _competitionHeaderHolder->SetActive(false);
        _gameEventIcon->RefreshForGameEvent(event->Uid());
        title = _completionHeaderTitle.Get();
        subTitle = _completionHeaderSubTitle.Get();
    } else if (dynamic_cast<CompetitionGameEvent*>(event)) {
        _competitionHeaderHolder->SetActive(true);
        _completionHeaderHolder->SetActive(false);
        // The golden league stands for the competition, whatever the player's own league.
        if (_gameEventResourceManager)
            if (auto sprite =
                    _gameEventResourceManager->GetSprite(event->Uid(), LeagueExtensions::ToSpriteName(League::Golden)))
                _leagueImage->sprite = Asset<Sprite>(sprite);
        title = _competitionHeaderTitle.Get();
        subTitle = _competitionHeaderSubTitle.Get();
    }
    const auto [titleId, subTitleId] = event->GetDialogueHeader();
    // An empty id leaves the text that the label already has.
    if (title && !titleId.empty()) title->SetTextId(titleId);
    if (subTitle && !subTitleId.empty()) subTitle->SetTextId(subTitleId);
    GetNode().SetActive(true);
}

void DialogCharacterAnchorOverride::Describe(TypeBuilder<DialogCharacterAnchorOverride>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Height, HorizontalOffest);
}

void DialogsSettings::Describe(TypeBuilder<DialogsSettings>& type) {
    QFN_MEMBERS(CharacterSwitchingTime, DelayBeforeCharacterFirstSpecchbubble);
}

DialogModalViewPresenter::DialogModalViewPresenter() = default;
DialogModalViewPresenter::~DialogModalViewPresenter() = default;

void DialogModalViewPresenter::Describe(TypeBuilder<DialogModalViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_messagesText, _messagesTags, _messagesHolder, _tagsHolder, _characterContainers, _characterScales,
                _speechBubbleAnimators, _characterAnimators, _specialFX, _outroTime, _showHideAnimator, _okButton,
                _dialogHeader, _timeOfMessageAppearingAnimation, _settings, _timeOfNonSkippableRangeWithSkippingIntro,
                _timeOfNonSkippableRangeWithoutSkippingIntro, _genericMessagePrefab, _genericMessageHolder,
                _genericCharactersHolder, Click, SpeechbubbleCallback);
    // The trigger and sound names are strings in code, so they are declared here as needs of the
    // template.
    type.NeedsTriggers("_showHideAnimator", {"Show", "Hide"});
    type.NeedsSounds({"SpeechBubbleShow", CaptainSound});
}

void DialogModalViewPresenter::OnWake() {
    _charactersAsset.clear();
    // The manager reads the message holders' resting positions in its constructor, so it is made
    // before a phrase can move them.
    _messageManager = std::make_unique<CustomMessageManager>(*this);
    HideAll();
}

void DialogModalViewPresenter::HideAll() {
    for (const auto& container : _characterContainers) {
        // The figures are switched off along with their containers, because a container is
        // activated again for the next speaker.
        for (Node* child : container->Children()) child->SetActive(false);
        container->SetActive(false);
    }
    for (const auto& animator : _speechBubbleAnimators) animator->GetNode().SetActive(false);
    for (const auto& holder : _messagesHolder) holder->SetActive(false);
}

void DialogModalViewPresenter::OnContextInitialized(IContext& context) { _dialogHeader->Init(context); }

void DialogModalViewPresenter::OnShow() {
    // Cleared first, so that showing the same view again does not register the click twice.
    _okButton->onClick.Clear();
    _okButton->onClick.Add(this, &DialogModalViewPresenter::Click);
}

void DialogModalViewPresenter::SpeechbubbleCallback(int slot) { _messageManager->LateMessageTextUpdate(slot); }

void DialogModalViewPresenter::SetupDialog(Dialog dialog, DialogType dialogType, Data specialParams) {
    _dialog = std::move(dialog);
    // The reset comes before the new routine starts, since the old dialog's speakers and bubbles
    // would otherwise mix with its first phrase.
    _messageManager->Reset();
    _dialogRoutine.Stop();
    _dialogRoutine = StartRoutine(DialogRoutine(specialParams));
    _dialogHeader->RefreshForType(dialogType, specialParams);
}

Routine DialogModalViewPresenter::DialogRoutine(Data specialParams) {
    _clicked = false;
    // The opposite trigger may be left over from an earlier showing and would close the window
    // again.
    _showHideAnimator->ResetTrigger("Hide");
    _showHideAnimator->SetTrigger("Show");
    while (_dialog.IsNotEmpty()) {
        const PBConfig::Phrase phrase = _dialog.GetMessage();
        const std::string name = phrase.CharacterPrefab;
        // Each prefab is loaded once for a view; later phrases with the same name reuse the
        // figure.
        auto found = std::ranges::find(_charactersAsset, name, &CharacterData::Name);
        if (found == _charactersAsset.end()) {
            // The results live in shared pointers because the callbacks can outlast this routine,
            // which SetupDialog may stop during a load.
            const auto failed = std::make_shared<bool>(false);
            const auto loaded = std::make_shared<std::shared_ptr<const Template>>();
            AssetsManager->LoadAsync<Template>(name)
                .Then(this,
                      [loaded, failed](const IAssetLoaded<Template>& asset) {
                          *loaded = asset.Get();
                          // An empty asset counts as a failure; otherwise the wait below would
                          // have neither result to end on.
                          if (!*loaded) *failed = true;
                      })
                .Catch(this, [failed](const std::exception&) { *failed = true; });
            co_await Until([loaded, failed] { return *loaded || *failed; });
            if (*failed || !OnCharacterLoaded(*loaded, phrase)) {
                BDebug::LogError(LogCat::General, "Couldn't load character prefab: {}", name);
                // A speaker who cannot be loaded costs the dialog this phrase only; the next one
                // follows without a click.
                continue;
            }
            // The push may have moved the vector's elements, so the iterator is taken anew; the
            // new figure is the last one.
            found = std::prev(_charactersAsset.end());
        }
        const Asset<Template> effect = _specialFX.GetOr(std::string(phrase.SpecialFX));
        _messageManager->ShowMessage(phrase, specialParams, &*found, effect);
        const double start = Time::Now();
        bool skipped = false;
        // With an appearing time of 1 and ranges of 0.2 and 0.5, a click at 0.4 completes the
        // phrase and the next click counts from about 0.6. Without a click the phrase can be left
        // from about 1.5.
        while (Time::Now() < start + _timeOfMessageAppearingAnimation) {
            if (_clicked) {
                _messageManager->FastForwardCurrentMessage(*found);
                skipped = true;
                break;
            }
            co_await NextFrame();
        }
        co_await Seconds(skipped ? _timeOfNonSkippableRangeWithSkippingIntro
                                 : _timeOfNonSkippableRangeWithoutSkippingIntro);
        // Clicks made during the range that cannot be skipped are dropped, so a hasty double click
        // does not pass over the phrase.
        _clicked = false;
        co_await Until([this] { return _clicked; });
        _clicked = false;
        // A frame between phrases keeps one click from serving two of them.
        co_await NextFrame();
    }
    co_await TriggerOutro();
}

bool DialogModalViewPresenter::OnCharacterLoaded(const std::shared_ptr<const Template>& asset,
                                                 const PBConfig::Phrase& message) {
    if (!asset) return false;
    // Created inactive under the view, so the figure is not seen before it is placed.
    Node& character = asset->InstantiateInactive(&GetNode());
    _charactersAsset.push_back({std::string(message.CharacterPrefab), &character});
    return true;
}

Routine DialogModalViewPresenter::TriggerOutro() {
    _showHideAnimator->ResetTrigger("Show");
    _showHideAnimator->SetTrigger("Hide");
    for (const auto& animator : _characterAnimators) animator->SetTrigger("Outro");
    for (const auto& animator : _speechBubbleAnimators) animator->SetTrigger("Outro");
    // Free places report when they are done. With fixed places alone, the outro lasts the time set
    // in the template.
    if (const auto outro = _messageManager->TriggerOutro()) {
        co_await *outro;
    } else {
        co_await Seconds(_outroTime);
    }
    // Cleared before closing, so the next showing does not start with old figures or bubbles.
    HideAll();
    OnCloseButtonClick();
}

void DialogModalController::OnInitializeByContext(IContext& context) { context.Inject(_config); }

void DialogModalController::Setup(const ModalSetupParamsBase& setupParams) {
    const auto* params = dynamic_cast<const DialogModalSetupParams*>(&setupParams);
    // Parameters of another type leave the controller's fields as they were.
    if (!params)
        return BDebug::LogError(LogCat::Modals, "Wrong setup params type for DialogModalController: {}",
                                typeid(setupParams).name());
    _dialogUid = params->DialogUid;
    _dialogType = params->DialogType;
    _specialParams = params->SpecialParams;
    _endCallback = params->EndCallback;
    TryToGenerateDialog();
}

void DialogModalController::TryToGenerateDialog() {
    // Emptied first, because Generate appends and a reused controller would otherwise repeat the
    // old phrases.
    _dialog.Clear();
    const auto dialogs = _config->Get<PBConfig::NarrativeDialogConfig>();
    // An unknown uid leaves the queue empty, which OnShow takes as a dialog that is already over.
    if (_dialogUid.empty() || !dialogs.contains(_dialogUid)) return;
    if (const auto record = dialogs.Find(_dialogUid)) _dialog.Generate(record->Dialog);
}

void DialogModalController::OnShow() {
    // Nothing to say: the callback still runs, so whoever waits for the dialog is not left
    // hanging, and the pop-up closes.
    if (!_dialog.IsNotEmpty()) {
        OnDialogEnded();
        return HideModal();
    }
    View->SetupDialog(_dialog, _dialogType, _specialParams);
}

void DialogModalController::OnDialogEnded() {
    _dialogUid.clear();
    // The callback is taken out before it is called, so ending twice runs it once, even if the
    // callback itself leads back here.
    if (const auto ended = std::exchange(_endCallback, nullptr)) ended();
}

}  // namespace QFN
