#include "level/helpinghands/HelpingHandsController.h"

#include "account/level/Level.h"
#include "core/events/IEventDispatcher.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "level/helpinghands/HelpingHandsAnimationSettings.h"
#include "level/helpinghands/HelpingHandsContentController.h"
#include "level/helpinghands/HelpingHandsEvents.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/LevelRevealer.h"
#include "level/screen/Match3ResourceProvider.h"
#include "match3/playback/Match3SimulationPlayer.h"
#include "match3/render/IGridController.h"
#include "match3/render/TilesResources.h"
#include "ui/localization/ILocalizationManager.h"

namespace QFN {
namespace {

/// A part that lies inside another part of the list moves with it already, and would move twice.
std::vector<Ref<Node>> Outermost(std::vector<Ref<Node>> parts) {
    std::erase_if(parts, [&parts](const Ref<Node>& part) {
        return std::ranges::any_of(parts, [&part](const Ref<Node>& other) {
            return part && other && other != part && part->IsInside(*other);
        });
    });
    return parts;
}

}  // namespace

void HelpingHandsAnimationSettings::Describe(TypeBuilder<HelpingHandsAnimationSettings>& type) {
    QFN_MEMBERS(GridMoveDuration, GridMoveOffset, GridEaseType);
}

HelpingHandsController::HelpingHandsController(Ref<Node> holder, const HelpingHandsAnimationSettings* settings)
    : _helpingHandsHolder(std::move(holder)), _helpingHandsAnimationSettings(settings) {}

HelpingHandsController::~HelpingHandsController() = default;

HelpingHandsContentController* HelpingHandsController::Content() const { return _contentController.Get(); }

void HelpingHandsController::InitializeByContext(IContext& context) {
    _context = &context;
    _gridController = &context.Resolve<Match3::IGridController>();
    if (_gridTransformsList.empty()) {
        _gridTransformsList = Outermost({&_gridController->PerimeterTransform(), &_gridController->Transform(),
                                         &_gridController->OverlayTransform(), &_gridController->HintRectTransform(),
                                         &_gridController->RainOverlayTransform(), _helpingHandsHolder});
    }
    if (_gridAnimateTransforms.empty()) {
        _gridAnimateTransforms = Outermost({&_gridController->PerimeterTransform(), &_gridController->Transform(),
                                            &_gridController->HintRectTransform()});
    }
    _levelRevealer = context.TryResolve<ILevelRevealer>();
    _tilesResources = context.TryResolve<Match3::TilesResources>();
    _eventDispatcher = &context.Resolve<IEventDispatcher>();
    _resourceProvider = context.TryResolve<IMatch3SharedResourceProvider>();
    _levelSkipper = context.TryResolve<ILevelSkipper>();
    _eventDispatcher->RemoveListener(this, &HelpingHandsController::OnGoalItemFilled);
    _eventDispatcher->AddListener(this, &HelpingHandsController::OnGoalItemFilled);
    _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(this, &HelpingHandsController::OnAnimateGrid);
    _eventDispatcher->AddListener<HelpingHandsAnimateGridEvent>(this, &HelpingHandsController::OnAnimateGrid);
    _localization = context.TryResolve<ILocalizationManager>();
    _simulationPlayer = context.TryResolve<Match3::Match3SimulationPlayer>();
}

void HelpingHandsController::ReleaseByContext(IContext&) {
    _context = nullptr;
    if (_eventDispatcher) {
        _eventDispatcher->RemoveListener(this, &HelpingHandsController::OnGoalItemFilled);
        _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(this, &HelpingHandsController::OnAnimateGrid);
    }
    _gridAnimateTransforms.clear();
    KillTweens();
    if (_contentController) _contentController->Uninit();
}

void HelpingHandsController::KillTweens() {
    for (const Tween& tween : _tweeners) tween.Kill(true);
    _tweeners.clear();
}

void HelpingHandsController::Spawn() {
    if (_contentController || !_context || !_helpingHandsHolder) return;
    const auto prefab = _resourceProvider ? _resourceProvider->GetPrefab(Match3ResKeys::HelpingHands) : nullptr;
    if (!prefab) return;
    _contentController = &prefab->Instantiate<HelpingHandsContentController>(_helpingHandsHolder.Get());
    _contentController->Init(*_context);
    _contentController->GetNode().SetActive(false);
}

void HelpingHandsController::AdjustPosition() {
    _initialGridPositions.clear();
    const Vec3 offset = _tilesResources ? _tilesResources->HelpingHandOffset() : Vec3(0);
    for (const Ref<Node>& part : _gridTransformsList) {
        if (!part) {
            _initialGridPositions.emplace_back(0);
            continue;
        }
        _initialGridPositions.push_back(part->LocalPosition());
        part->SetLocalPosition(part->LocalPosition() + offset);
    }
}

void HelpingHandsController::RestorePosition() {
    if (_initialGridPositions.size() == _gridTransformsList.size()) {
        for (size_t i = 0; i < _gridTransformsList.size(); ++i)
            if (_gridTransformsList[i]) _gridTransformsList[i]->SetLocalPosition(_initialGridPositions[i]);
    }
    _initialGridPositions.clear();
}

void HelpingHandsController::OnAnimateGrid() {
    KillTweens();
    const HelpingHandsAnimationSettings defaults;
    const HelpingHandsAnimationSettings& settings =
        _helpingHandsAnimationSettings ? *_helpingHandsAnimationSettings : defaults;
    for (const Ref<Node>& part : _gridAnimateTransforms) {
        if (!part) continue;
        // Killing a slide completes it, so the part lands where it was going.
        _tweeners.push_back(
            Tweens::MoveLocal(*part, part->LocalPosition() + settings.GridMoveOffset, settings.GridMoveDuration)
                .SetEase(settings.GridEaseType));
    }
    if (_levelRevealer) _levelRevealer->Hide();
}

void HelpingHandsController::OnGoalItemFilled(const GoalUiItemFilled&) {
    if (_contentController) _contentController->AnimNextMatch3GoalRevealStep(false);
}

void HelpingHandsController::Hide() {
    if (_contentController) _contentController->GetNode().SetActive(false);
}

void HelpingHandsController::ResetForLevel(QFN::Level& level) {
    if (!_contentController) return;
    _contentController->GetNode().SetActive(false);
    if (_localization) _contentController->ResetForLevel(level, *_localization);
}

void HelpingHandsController::Reveal() {
    if (_contentController) _contentController->Reveal();
}

void HelpingHandsController::PreFinish() {
    if (_levelSkipper) _levelSkipper->ForbidToSkip();
    if (_contentController) _contentController->PreFinish();
    if (_simulationPlayer) _simulationPlayer->Complete();
}

void HelpingHandsController::NarrativeFinishedAction() {
    if (_contentController) _contentController->Finish();
}

void HelpingHandsController::ResetContent() {
    if (_contentController) _contentController->ResetContent();
}

}  // namespace QFN
