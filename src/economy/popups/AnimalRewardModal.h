/*
 * Declares the found-animal pop-up as a view and its controller, joined by a view model. The
 * controller fills the model and pushes it through Refresh; the view sends the tap on its button
 * back through OkayButtonEvent, which closes the pop-up.
 */
#pragma once

#include "assets/resources/HeldResource.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Button;
class FurryPal;
class GenericResourceProvider;
class ILocalizationManager;
class LevelsOrderingManager;
class ILocationProgress;
class Template;
class Text;

// DescText may be empty, which hides its text node, and Animal stays null until the template has
// loaded.
struct AnimalRewardViewModel {
    std::string AnimalName;
    std::string DescText;
    std::shared_ptr<const Template> Animal;
};

/// The daily pal just found, and where the next one waits.
class AnimalRewardModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<AnimalRewardModalViewPresenter>& type);

    using ModalsViewPresenter::Refresh;
    // Safe to call repeatedly: a model with an animal replaces the one on show, a model without
    // one changes only the texts.
    void Refresh(const AnimalRewardViewModel& viewModel);

    Signal<> OkayButtonEvent;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Ref<Button> _okayButton;
    Ref<Text> _animalNameText;
    Ref<Text> _descText;
    Ref<Node> _animalHolder;
    std::string _animationName = "Idle";
    // The copy made by the last Refresh with an animal; destroyed on the next such Refresh or on
    // hiding.
    Ref<Node> _animalGraphic;
};

class AnimalRewardModalController : public BaseModalsController<AnimalRewardModalViewPresenter> {
public:
    static constexpr std::string_view DescTextId = "FIND_ME_IN_LEVEL_NEW";
    static constexpr std::string_view LevelTitleId = "START_LEVEL_TITLE";

    using BaseModalsController::Setup;
    /// An empty level gives no description.
    void Setup(const FurryPal& pal, const std::string& nextAnimalLevelUid);
    void PlayOpenningSound() override;
    void ReleaseCachedResources() { _cachedPal.Release(); }
    [[nodiscard]] int DisplayPriority() const override { return 1200; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnOkay() { HideModal(); }

    // Kept after Setup, because the late template and each show refresh the view from it.
    AnimalRewardViewModel _viewModel;
    HeldResource _cachedPal;
    Service<GenericResourceProvider> _resourceProvider;
    Service<ILocalizationManager> _localizationManager;
    Service<ILocationProgress> _locationManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
};

}  // namespace QFN
