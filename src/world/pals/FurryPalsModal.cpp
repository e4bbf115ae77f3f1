/*
 * Fills and runs the modal of daily pals in three layers. The controller's Setup turns the list of
 * pals into plain card data, with flags for what is open, next or just delivered, and passes it to
 * the presenter once the view is ready. The presenter deals the cards to the pal views by
 * position, and each view sets its own picture, texts and effects. A tap travels the other way,
 * from a button through the OnGoButton signal to GoButtonHandler. Delivered pals stay dirty until
 * the modal hides, when they are reported and marked clean.
 */
#include "world/pals/FurryPalsModal.h"

#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/context/AppInterfaces.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/motion/ScaleAnimators.h"
#include "core/motion/ShineEffectController.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "world/pals/FurryPalsManager.h"

namespace QFN {

// The material belongs to this view and is made grey once; Open then only chooses between it and
// the default one.
FurryPalView::FurryPalView() { _lockedMaterial.SetFloat("_Grey", 1); }

void FurryPalView::Describe(TypeBuilder<FurryPalView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animalImage, _throbbingAnimators, _highlightingAnimators, _animalNamesOpened, _dayNames,
                _progressBarFillEffectAnimator, _questionMarkGo, _lockedMaterial);
    type.NeedsTriggers("_progressBarFillEffectAnimator", {"JustFilled"});
}

void FurryPalView::Setup(const PalViewModel& card, const Asset<Template>& shineEffectPrefab) {
    _animalImage->sprite = card.Sprite;
    for (const Ref<Text>& name : _animalNamesOpened)
        if (name) name->SetText(card.Name);
    for (const Ref<Text>& day : _dayNames)
        if (day) day->SetText(card.DayName);
    Open(card.Opened);
    // The animator runs only on a highlighted card. A card that is checkmarked but not highlighted
    // shows the same node with its animator disabled, so no fill is played.
    _progressBarFillEffectAnimator->SetEnabled(card.Highlighted);
    _progressBarFillEffectAnimator->GetNode().SetActive(card.Checkmarked);
    if (card.Highlighted) _progressBarFillEffectAnimator->SetTrigger(JustFilled);
    for (const Ref<ThrobbingAnimator>& animator : _throbbingAnimators)
        if (animator) animator->SetEnabled(card.Throbbing);
    // A highlight is seen only while it plays.
    for (const Ref<ThrobbingAnimator>& animator : _highlightingAnimators) {
        if (!animator) continue;
        animator->SetEnabled(card.Highlighted);
        animator->GetNode().SetActive(card.Highlighted);
    }
    if (!card.Highlighted) return;
    // The shine is made under the picture at the first highlight and then kept, so a later
    // highlight only switches it on. OnDisable switches it off.
    if (_shineEffect) return _shineEffect->SetActive(true);
    Node& shine = shineEffectPrefab->Instantiate(&_animalImage->GetNode());
    if (auto* controller = shine.Get<ShineEffectController>()) controller->SetupSprite(card.Sprite);
    _shineEffect = &shine;
}

void FurryPalView::Open(bool value) {
    // An empty Material gives the picture back its default look. A locked card is grey, with its
    // day and the question mark.
    _animalImage->material = value ? Material() : _lockedMaterial;
    for (const Ref<Text>& day : _dayNames)
        if (day) day->SetActive(!value);
    // A pal keeps its name a surprise until it arrives.
    for (const Ref<Text>& name : _animalNamesOpened)
        if (name) name->SetActive(value);
    _questionMarkGo->SetActive(!value);
}

// Puts the card's effects to rest, so that none of them carries over to the next showing; Setup
// turns on again what its card needs. Texts, picture and question mark stay as they were.
void FurryPalView::OnDisable() {
    for (const auto& list : {&_throbbingAnimators, &_highlightingAnimators})
        for (const Ref<ThrobbingAnimator>& animator : *list)
            if (animator) animator->SetEnabled(false);
    if (_shineEffect) _shineEffect->SetActive(false);
    _progressBarFillEffectAnimator->Rebind();
    _progressBarFillEffectAnimator->SetEnabled(false);
    _progressBarFillEffectAnimator->GetNode().SetActive(false);
}

void FurryPalsViewPresenter::Describe(TypeBuilder<FurryPalsViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_goButtons, _shineEffectPrefab, _bottomText, _dateText, _dateTextBg, _furryPalViews);
}

void FurryPalsViewPresenter::OnShow() {
    for (const Ref<Button>& button : _goButtons) {
        if (!button) continue;
        // The same view can be shown again. Without the clearing, a second showing would add a
        // second handler, and one tap would raise OnGoButton twice.
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnGoButton(); });
    }
}

void FurryPalsViewPresenter::Refresh(const FurryPalsViewModel& viewModel) {
    // The template holds a card for each pal; a collection that outgrows it shows the first ones.
    const size_t count = std::min(viewModel.PalViewModelsList.size(), _furryPalViews.size());
    for (size_t i = 0; i < count; ++i) _furryPalViews[i]->Setup(viewModel.PalViewModelsList[i], _shineEffectPrefab);
    _bottomText->SetText(viewModel.BottomText);
    // An empty date, as in a delivery, hides the background as well, so no blank plate is left.
    _dateTextBg->SetActive(!viewModel.DateText.empty());
    _dateText->SetText(viewModel.DateText);
}

void FurryPalsModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_localizationManager, _eventDispatcher, _furryPalsManager, _config);
}

void FurryPalsModalController::Setup(Mode mode, const std::vector<FurryPalPtr>& furryPalsList, DateTime startDayTime,
                                     int todaysDayNumber, const std::string&) {
    FurryPalsViewModel model;
    FurryPalPtr next;
    std::string deliveredName, dateText;
    for (const FurryPalPtr& pal : furryPalsList) {
        PalViewModel card;
        card.DayName = pal->GetDayName(startDayTime, todaysDayNumber);
        card.Name = pal->LocalizedName();
        card.Opened = card.Checkmarked = pal->IsOpened();
        // The first unopened pal in list order is the next one. With pals 0 and 1 opened, and 2
        // and 3 not, only pal 2 is next: it gives the date, and it throbs if the mode is Coming.
        const bool isNext = !pal->IsOpened() && !next;
        if (isNext) {
            next = pal;
            dateText = card.DayName;
        }
        card.Throbbing = isNext && mode == Mode::Coming;
        card.Highlighted = pal->IsDirty() && mode == Mode::Delivered;
        if (const std::string sprite = pal->GetSpriteName(); !sprite.empty()) card.Sprite = Asset<Sprite>(sprite);
        // When several pals are dirty, the last of them in the list gives its name to the bottom
        // text.
        if (pal->IsDirty()) deliveredName = card.Name;
        model.PalViewModelsList.push_back(std::move(card));
    }
    switch (mode) {
        case Mode::Delivered:
            // Remembered here because the pals are reported and marked clean in OnHide, which no
            // longer has the list.
            _lastDeliveredPals.clear();
            for (const FurryPalPtr& pal : furryPalsList)
                if (pal->IsDirty()) _lastDeliveredPals.push_back(pal);
            model.BottomText = _localizationManager->getLocalizedTextWithArgs(LocalizedKeyReady, {deliveredName});
            break;
        case Mode::Coming:
            model.BottomText = _localizationManager->getLocalizedText(LocalizedKeyComeBack);
            model.DateText = dateText;
            break;
        // Mode::None ends here too. The throw comes before _lastSetupMode and the view are
        // touched.
        default: throw std::out_of_range("mode");
    }
    _lastSetupMode = mode;
    // The view may not be ready yet, so the callback owns the finished model and does not depend
    // on the arguments of Setup.
    DoWhenReady([this, model = std::move(model)] { View->Refresh(model); });
}

void FurryPalsModalController::OnShow() {
    _goListener = std::make_shared<Object>();
    View->OnGoButton.Add(_goListener, [this] { GoButtonHandler(); });
}

void FurryPalsModalController::OnHide() {
    _goListener = nullptr;
    for (const FurryPalPtr& pal : _lastDeliveredPals) {
        // A pal that has become clean since Setup is passed over, so it is not reported here.
        if (!pal->IsDirty()) continue;
        _furryPalsManager->HandleAnalyticsFor(*pal);
        pal->MarkClean();
    }
    _lastDeliveredPals.clear();
    _lastSetupMode = Mode::None;
}

void FurryPalsModalController::GoButtonHandler() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_lastSetupMode > Mode::Coming) throw std::out_of_range("mode");
    // Only the reminder of the next pal can lead to a request for notifications, and only when the
    // config names this modal as the place for it. The event waits for the next frame, by which
    // time HideModal has been called.
    if (_lastSetupMode == Mode::Coming) {
        const auto meta = _config->TryGetDefaultFromDictionary<PBConfig::NotificationsMetaConfig>();
        if (meta && meta->PermissionMode == "FurryPals")
            _eventDispatcher->TriggerEventNextFrame(NotificationEnablingRequested());
    }
    HideModal();
}

}  // namespace QFN
