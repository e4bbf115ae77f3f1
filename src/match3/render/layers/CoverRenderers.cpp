/*
 * Gives covers and one-cell items the behaviour that their templates alone do not hold. Most of it
 * narrows a level before RiggedLayerRenderer gets it or picks the idle to return to.
 * AnimalLayerRenderer instead owns a rig made from a template, which Init must create before the
 * other calls have any effect.
 */
#include "match3/render/layers/CoverRenderers.h"

#include "core/log/BDebug.h"
#include "core/routines/Rx.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "match3/render/TileView.h"

namespace QFN::Match3 {
namespace {

constexpr std::string_view IdleClosed = "pot_with_flower_closed_idle";
constexpr std::string_view Reveal = "pot_with_flower_reveal";
constexpr std::string_view OpenIdle = "pot_with_flower_open_idle";

constexpr float OneFrameAnimalY = -2.3f;

}  // namespace

// The icon is refreshed before its sprite is checked, and an icon left without a sprite is hidden.
void GameEventLabelLayerRenderer::OnSpawn() {
    auto* icon = GetNode().GetInChildren<GameEventIcon>(true);
    if (!icon) return;
    icon->Refresh();
    if (const Ref<Image> image = icon->ImageRef()) icon->GetNode().SetActive(image->sprite != nullptr);
}

void ChainLayerRenderer::SetLayer(int level) {
    constexpr int MostChains = 3;
    // Level 4 is logged as index 3 and goes no further, so the stored level stays as it was.
    if (level > MostChains)
        return BDebug::LogError(LogCat::Match3, "ChainLayerRenderer: unexpected index {}", level - 1);
    RiggedLayerRenderer::SetLayer(level);
}

void VaseLayerRenderer::Describe(TypeBuilder<VaseLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_allowShakeOnHit);
}

void LitterRenderer::Describe(TypeBuilder<LitterRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_fullSpriteRenderer);
}

void FlowerPotLayerRenderer::Describe(TypeBuilder<FlowerPotLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    type.NeedsAnimations("_sk", {IdleClosed, Reveal, OpenIdle});
}

// Levels below 1 are treated as 1, the open flower. Just the first call starts the idle; after
// that PlayReveal makes the visible change.
void FlowerPotLayerRenderer::SetLayer(int level) {
    const bool isFirst = _currentLevel < 0;
    RiggedLayerRenderer::SetLayer(std::max(level, 1));
    if (isFirst) PlayIdle();
}

void FlowerPotLayerRenderer::PlayReveal() { PlayThenIdle({Reveal}); }

std::string FlowerPotLayerRenderer::IdleName() const { return std::string(_currentLevel == 1 ? OpenIdle : IdleClosed); }

// May be called again: the old animal is destroyed first. An empty template leaves no animal.
void AnimalLayerRenderer::Init(const Asset<Template>& animalTemplate) {
    if (_animal) _animal->GetNode().Destroy();
    _animalTemplate = animalTemplate;
    _animal = animalTemplate ? &animalTemplate->Instantiate<Rig>(&GetNode()) : nullptr;
}

void AnimalLayerRenderer::AnimateAppear() {
    if (!_animal) return;
    _animal->GetNode().SetActive(true);
    _animal->SetAnimation(0, "PopOut", false);
    _animal->AddAnimation(0, "Idle", true);
}

void AnimalLayerRenderer::AnimateHide() {
    if (!_animal || !_animal->GetNode().IsActiveInTree()) return;
    _animal->GetNode().SetActive(false);
    const auto* tile = GetNode().GetInParents<TileView>();
    if (!tile) return;
    Rig& standIn = _animalTemplate->Instantiate<Rig>(tile->GetNode().Parent());
    Node& node = standIn.GetNode();
    node.SetWorldPosition(_animal->GetNode().WorldPosition());
    node.GetOrAdd<SortingGroup>().order = ToSortOrder(TileLayerState::Animal);
    Rx::Invoke(&node, standIn.SetAnimation(0, "PopIn", false)->Duration(), &Node::Destroy);
}

void AnimalLayerRenderer::AdjustPositionForOneFrameAnimal(int frameSheets) {
    if (_animal) _animal->GetNode().SetY(frameSheets == 1 ? OneFrameAnimalY : 0);
}

void AnimalLayerRenderer::PlayVisitorPreview() {
    if (_animal) _animal->SetAnimation(0, "InfoScreen", false);
}

}  // namespace QFN::Match3
