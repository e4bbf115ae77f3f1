/*
 * Shows the animal a player has found, with its name and a line on the level and city where the
 * next one waits. The controller's Setup builds a view model with the texts, starts loading the
 * animal's template and refreshes the view at once; the view is refreshed again when the template
 * arrives and each time the pop-up shows. Hiding releases the template, so Setup has to run again
 * before an animal can be shown anew.
 */
#include "economy/popups/AnimalRewardModal.h"

#include "account/level/FurryPal.h"
#include "account/level/ILocation.h"
#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace QFN {

void AnimalRewardModalViewPresenter::Describe(TypeBuilder<AnimalRewardModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_okayButton, _animalNameText, _descText, _animalHolder, _animationName);
    type.NeedsSounds({"AnimalRewardPopupAppearing", "AnimalReleasedFromFrame"});
}

void AnimalRewardModalViewPresenter::Refresh(const AnimalRewardViewModel& viewModel) {
    _animalNameText->SetText(viewModel.AnimalName);
    _descText->SetText(viewModel.DescText);
    _descText->GetNode().SetActive(!viewModel.DescText.empty());
    // The texts come before the animal is loaded. Until then the refresh ends here and leaves the
    // holder as it is.
    if (!viewModel.Animal) return;
    // Refresh runs more than once for the same pop-up, so the earlier copy goes before a new one
    // is made; otherwise animals would pile up in the holder.
    if (_animalGraphic) _animalGraphic->Destroy();
    Node& animal = viewModel.Animal->Instantiate(_animalHolder.Get());
    _animalGraphic = &animal;
    if (auto* rig = animal.GetInChildren<Rig>()) {
        rig->Restart();
        rig->SetAnimation(0, _animationName, true);
    }
}

void AnimalRewardModalViewPresenter::OnShow() {
    ReplaceOnClick(_okayButton.Get(), this, [this] {
        if (OkayButtonEvent.HasListeners()) OkayButtonEvent();
    });
}

void AnimalRewardModalViewPresenter::OnHide() {
    if (_animalGraphic) _animalGraphic->Destroy();
    _okayButton->onClick.RemoveAll(this);
}

void AnimalRewardModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_resourceProvider, _localizationManager, _locationManager, _levelsOrderingManager);
}

void AnimalRewardModalController::Setup(const FurryPal& pal, const std::string& nextAnimalLevelUid) {
    std::string levelTitle;
    std::optional<std::string> cityName;
    if (!nextAnimalLevelUid.empty()) {
        // A level without a name leaves the title empty, which drops the whole description below.
        if (const std::string name = _levelsOrderingManager->GetLevelName(nextAnimalLevelUid); !name.empty())
            levelTitle = _localizationManager->getLocalizedTextWithArgs(LevelTitleId, name);
        cityName =
            _locationManager->GetLocalizedLocationName(_levelsOrderingManager->GetLevelLocation(nextAnimalLevelUid));
    }
    // Must be assigned before the load starts: the callback writes Animal into this model, and a
    // later assignment would wipe it out.
    _viewModel = {.AnimalName = pal.LocalizedName(),
                  .DescText = !levelTitle.empty() && cityName
                                  ? _localizationManager->getLocalizedTextWithArgs(DescTextId, levelTitle, *cityName)
                                  : ""};
    // The template is kept in the model as well as passed to the view, so that OnShow can draw it
    // again.
    _cachedPal.Load<Template>(_resourceProvider, this, "Animals/" + pal.GetPrefabName(),
                              [this](const std::shared_ptr<const Template>& animal) {
                                  if (!animal) return;
                                  _viewModel.Animal = animal;
                                  DoWhenReady([this] { View->Refresh(_viewModel); });
                              });
    // Shows the name and description without waiting for the animal.
    DoWhenReady([this] { View->Refresh(_viewModel); });
}

void AnimalRewardModalController::PlayOpenningSound() {
    AudioProxy::PlaySound("AnimalRewardPopupAppearing");
    // The second sound follows the first by half a second.
    CallAfter(this, 0.5, [] { AudioProxy::PlaySound("AnimalReleasedFromFrame"); });
}

void AnimalRewardModalController::OnShow() {
    // Removing first keeps a repeated show from adding the handler twice.
    View->OkayButtonEvent.Remove(this, &AnimalRewardModalController::OnOkay);
    View->OkayButtonEvent.Add(this, &AnimalRewardModalController::OnOkay);
    // The animal may have come while the view was hidden.
    View->Refresh(_viewModel);
}

void AnimalRewardModalController::OnHide() {
    // The view may already be gone when the pop-up hides.
    if (View) View->OkayButtonEvent.Remove(this, &AnimalRewardModalController::OnOkay);
    _cachedPal.Release();
    // The model shares ownership of the template, so releasing the held resource alone would not
    // let it go.
    _viewModel.Animal = nullptr;
}

}  // namespace QFN
