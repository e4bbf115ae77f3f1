// The collection of daily pals: those that have arrived with their names, and the others locked with the day they
// come. It opens as a delivery, when new pals have arrived, or as a reminder of the next one.
#pragma once

#include "account/level/FurryPal.h"
#include "engine/render/Material.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "util/DateTime.h"

namespace QFN {

class Animator;
class Button;
class FurryPalsManager;
class IConfig;
class ILocalizationManager;
class IEventDispatcher;
class Image;
class LocalizedTextPro;
struct Sprite;
class Template;
class ThrobbingAnimator;
class Text;

/// One card of the collection.
struct PalViewModel {
    std::string DayName;
    std::string Name;
    Asset<Sprite> Sprite;
    bool Opened = false;
    bool Checkmarked = false;
    bool Throbbing = false;
    bool Highlighted = false;
};

struct FurryPalsViewModel {
    std::vector<PalViewModel> PalViewModelsList;
    std::string BottomText;
    std::string DateText;
};

/// One pal's card.
class FurryPalView : public Component {
public:
    static constexpr std::string_view JustFilled = "JustFilled";

    static void Describe(TypeBuilder<FurryPalView>& type);
    FurryPalView();

    void Setup(const PalViewModel& furryPalViewModel, const Asset<Template>& shineEffectPrefab);
    void Open(bool value);

private:
    void OnDisable() override;

    Ref<Image> _animalImage;
    std::vector<Ref<ThrobbingAnimator>> _throbbingAnimators, _highlightingAnimators;
    std::vector<Ref<Text>> _animalNamesOpened, _dayNames;
    Ref<Animator> _progressBarFillEffectAnimator;
    Ref<Node> _questionMarkGo;
    Material _lockedMaterial;
    Ref<Node> _shineEffect;
};

class FurryPalsViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<FurryPalsViewPresenter>& type);

    Signal<> OnGoButton;

    using ViewPresenter::Refresh;
    /// The cards go to the pal views by position.
    void Refresh(const FurryPalsViewModel& viewModel);

private:
    void OnShow() override;

    std::vector<Ref<Button>> _goButtons;
    Asset<Template> _shineEffectPrefab;
    Ref<Text> _bottomText, _dateText;
    Ref<Node> _dateTextBg;
    std::vector<Ref<FurryPalView>> _furryPalViews;
};

using IFurryPalsViewPresenter = FurryPalsViewPresenter;

QFN_ENUM(FurryPalsMode, int, None = 0, Delivered = 1, Coming = 2);

class FurryPalsModalController : public BaseModalsController<IFurryPalsViewPresenter> {
public:
    using Mode = FurryPalsMode;
    static constexpr std::string_view LocalizedKeyReady = "PAL_READY";
    static constexpr std::string_view LocalizedKeyComeBack = "PAL_COME_BACK";

    [[nodiscard]] int DisplayPriority() const override { return 1250; }

    using IModalsController::Setup;
    /// The pals by Index. The last argument is not used.
    void Setup(Mode mode, const std::vector<FurryPalPtr>& furryPalsList, DateTime startDayTime, int todaysDayNumber,
               const std::string& nextAnimalLevelUid);
    void GoButtonHandler();

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    Service<ILocalizationManager> _localizationManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IConfig> _config;
    Mode _lastSetupMode = Mode::None;
    std::vector<FurryPalPtr> _lastDeliveredPals;
    Service<FurryPalsManager> _furryPalsManager;
    std::shared_ptr<Object> _goListener;
};

}  // namespace QFN
