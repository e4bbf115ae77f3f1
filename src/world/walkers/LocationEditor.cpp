/*
 * Supports trying out map items and walkers by hand: it converts animation settings to two config
 * forms, gives wrappers their scale and an overlap test, and steers one walker by keys. The
 * location controller and the test spawn throw from the operations they do not support. For the
 * walker, Initialize has to succeed first, since Step does nothing until there is a spawn.
 */
#include "world/walkers/LocationEditor.h"

#include <stdexcept>

#include "config/IConfig.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "world/map/location/LocationController.h"

namespace QFN {
namespace {

// Being noreturn, it lets functions with a result, such as DefineState, consist of this call
// alone.
[[noreturn]] void NotImplemented(std::string_view what) {
    throw std::logic_error(fmt::format("{} is not implemented", what));
}

}  // namespace

PBConfig::AnimationData AnimationEditorData::ToConfig() const {
    PBConfig::AnimationData data;
    data.Skin = Skin;
    data.StartAnimation = StartAnimation;
    data.StartingLoop = StartingLoop;
    return data;
}

// Carries the same three fields as ToConfig, so a field added to one belongs in the other too.
FBConfig::AnimationDataT AnimationEditorData::ToFbConfig() const {
    FBConfig::AnimationDataT data;
    data.Skin = Skin;
    data.StartAnimation = StartAnimation;
    data.StartingLoop = StartingLoop;
    return data;
}

void LocationEditorController::MoveToLevel(const std::string&, std::function<void()>, float) {
    NotImplemented("MoveToLevel");
}
void LocationEditorController::MoveToLevelAndShowFX(const std::string&, std::function<void()>, float) {
    NotImplemented("MoveToLevelAndShowFX");
}
void LocationEditorController::FocusOnLastPlayedLevel() { NotImplemented("FocusOnLastPlayedLevel"); }
void LocationEditorController::SetActiveLocationItems(bool) { NotImplemented("SetActiveLocationItems"); }

// Hides the editable node, fills the caller's container through the reference and returns the
// location's scale.
float WrapperDetail::Initialize(IContext& context, Node& editable, Service<LocationItemsContainer>& container) {
    context.Inject(container);
    editable.SetActive(false);
    return context.Resolve<ILocationController>().Scale();
}

// Tests whether the box overlaps the screen, with touching edges counted. For a screen from 0 to
// 100 across, offset 90, position 20 and box offset 10 put the corner at 100, which still meets
// it; an offset of 91 gives 101 and does not.
bool WrapperDetail::Meets(const Rect& screenRect, Vec2 offset, Vec2 position, Vec2 boxOffset, Vec2 size) {
    const Vec2 corner = offset + position - boxOffset;
    return corner.x <= screenRect.x + screenRect.width && screenRect.x <= corner.x + size.x &&
           corner.y <= screenRect.y + screenRect.height && screenRect.y <= corner.y + size.y;
}

std::optional<std::string> TestSpawn::SelectSkin(const std::vector<std::string>&) { NotImplemented("SelectSkin"); }
void TestSpawn::SetPosition(ISkeletonWrapper&, Vec2) { NotImplemented("SetPosition"); }
SpawnState TestSpawn::DefineState(const SpawnOrder&) { NotImplemented("DefineState"); }
float TestSpawn::CalculateOffset(float) { NotImplemented("CalculateOffset"); }
void TestSpawn::OnTransition(ISkeletonWrapper&, Vec2) { NotImplemented("OnTransition"); }

void TestSpawnByManualControl::Initialize(IContext& context) {
    Node* figure = nullptr;
    System<Scene>().Top().ForEachInTree([&](Node& node) {
        // Keeps the first node of that name, though the walk goes on through the rest of the tree.
        if (!figure && node.name == SpawnUid) figure = &node;
    });
    Rig* rig = figure ? figure->GetInChildren<Rig>(true) : nullptr;
    _config = context.Resolve<IConfig>().Get<PBConfig::SpawnConfig>().Find(SpawnUid);
    // Checked before the rig is scaled, so a failed start leaves the scene as it was.
    if (!rig || !_config) throw std::runtime_error(fmt::format("No walker {} to try", SpawnUid));
    // Multiplies the rig's own scale, so Initialize is meant to run once per figure: 0.5 in a
    // location scaled by 2 becomes 1.
    rig->GetNode().SetScale(rig->GetNode().Scale() * context.Resolve<ILocationController>().Scale());
    _spawn = std::make_shared<TestSpawn>(std::make_shared<SkeletonGraphicWrapper>(*rig), _config);
    _spawn->InitializeByContext(context);
    context.Resolve<LocationItemsContainer>().AddItem(*figure, MapLayer::Decorations, 2);
}

void TestSpawnByManualControl::Step(std::optional<char> pressed) {
    // The check for animations also protects front() and the remainders by count below.
    if (!pressed || !_spawn || _config->Animations.empty()) return;
    // One over the square root of two, which gives the diagonals length 1 like the straight
    // directions.
    constexpr float D = 0.70710677f;
    const int count = static_cast<int>(_config->Animations.size());
    switch (std::toupper(*pressed)) {
        case 'S': return _spawn->Activate(_config->Animations.front().AnimationType, {0, 0}, {-D, -D});
        case 'Q': return _spawn->SetTranslation({-D, D});
        case 'E': return _spawn->SetTranslation({D, D});
        case 'Z': return _spawn->SetTranslation({-D, -D});
        case 'C': return _spawn->SetTranslation({D, -D});
        case 'W': return _spawn->SetTranslation({0, 1});
        case 'X': return _spawn->SetTranslation({0, -1});
        case 'A': return _spawn->SetTranslation({-1, 0});
        case 'D': return _spawn->SetTranslation({1, 0});
        // Adding count keeps the remainder from going negative: with three animations, index 0
        // gives (0 + 3 - 1) % 3 = 2, the last one.
        case 'O': _animationIndex = (_animationIndex + count - 1) % count; break;
        case 'P': _animationIndex = (_animationIndex + 1) % count; break;
        default: return;
    }
    // Reached from O and P alone, as the other keys return inside the switch.
    _spawn->SetAnimation(_config->Animations[_animationIndex].AnimationType);
}

}  // namespace QFN
