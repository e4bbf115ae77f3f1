/*
 * Runs one city's pin on the globe: Setup gives it the city and the locks, and separate calls then
 * set its visibility, state, selection and size. Progress is drawn on enabling and on request, but
 * not before Setup. Hiding takes two steps, since SetShown starts the animation and the event at
 * its end deactivates the node.
 */
#include "world/globe/EarthMark.h"

#include "account/level/ILocation.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/scene/NodeExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/widgets/theme/PaletteApplier.h"

namespace QFN {

void EarthMark::Describe(TypeBuilder<EarthMark>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _normalScale, _bigScale, _smoothUpScaleDuration, _lockedObjects, _loadingObjects,
                _unlockedObjects, _iconImages, _nameText, _selectedImage, _fistStageStars, _secondStageStars,
                _thirdStageStars, _stageHoldersEnabler, OnClick, OnPopOutFinished);
    type.NeedsTriggers("_animator", {"PopIn", "PopOut"});
    // Without this event a hidden pin would stay active, because OnPopOutFinished is what switches
    // the node off.
    type.NeedsEvents("_animator", {"OnPopOutFinished"});
}

void EarthMark::Setup(std::shared_ptr<ILocation> location, Service<LockManager> lockManager) {
    _location = std::move(location);
    _lockManager = std::move(lockManager);
    _locationUid = _location->Uid();
    _nameText->SetText(_location->LocalizedName());
}

void EarthMark::SetCamera(Camera* camera) { _camera = camera; }

void EarthMark::SetIconSprite(std::string_view iconName) {
    // An empty name leaves the current icon in place.
    if (iconName.empty()) return;
    for (AsyncLoadableImage* image : _iconImages) image->Show(iconName);
}

void EarthMark::OnEnable() {
    SetBig(_big, true);
    RefreshProgress();
}

void EarthMark::LateUpdate() {
    if (_camera) GetNode().SetWorldOrientation(_camera->GetNode().WorldOrientation());
}

void EarthMark::RefreshProgress() {
    // OnEnable can run before Setup, when there is nothing to draw yet.
    if (!_location || !_lockManager) return;
    if (_lockManager->IsLocked(_locationUid, LockItemType::Location)) return _stageHoldersEnabler->HideAll();
    const auto fill = [this](const std::vector<Ref<Image>>& stars, Stage stage) {
        for (Image* star : stars) star->fillAmount = _location->GetStageProgress(stage).Fraction();
    };
    fill(_fistStageStars, Stage::Good);
    fill(_secondStageStars, Stage::Better);
    fill(_thirdStageStars, Stage::Best);
    _stageHoldersEnabler->Setup(_location->GetLowestStage());
}

// Asking twice for the same visibility has no further effect: a second hide during the pop-out
// finds wasShown false and sends neither trigger nor signal.
void EarthMark::SetShown(bool shown) {
    const bool wasShown = std::exchange(_isShown, shown);
    if (shown && !GetNode().IsActive()) {
        SetActive(true);
        _animator->SetTrigger("PopIn");
        OnLocationAppears(_locationUid);
    } else if (!shown && wasShown && GetNode().IsActive()) {
        _animator->SetTrigger("PopOut");
        OnLocationDissapears(_locationUid);
    }
}

void EarthMark::SetState(EarthMarkState state) {
    // The three comparisons switch on the group of the given state and switch off the other two.
    Enable(_lockedObjects, state == EarthMarkState::Locked);
    Enable(_loadingObjects, state == EarthMarkState::Loading);
    Enable(_unlockedObjects, state == EarthMarkState::Unlocked);
}

void EarthMark::SetSelected(bool selected) { _selectedImage->SetActive(selected); }

void EarthMark::SetBig(bool big, bool smooth) {
    _big = big;
    const float scale = big ? _bigScale : _normalScale;
    // A running tween would go on writing its own scale over the new one.
    _scaling.Kill();
    // A pin that is not active in the tree takes its size at once, without a tween.
    if (!smooth || !GetNode().IsActiveInTree()) return GetNode().SetScale(scale);
    _scaling = Tweens::Scale(GetNode(), scale, _smoothUpScaleDuration).SetEase(Ease::InOutSine);
}

void EarthMark::OnClick() {
    if (!_locationUid.empty()) OnLocationSelected(_locationUid);
}

}  // namespace QFN
