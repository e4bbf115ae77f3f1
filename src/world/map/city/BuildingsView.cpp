/*
 * Draws the covers of unfinished wonders by filling numbered material slots of the background
 * fragments, and lets a brush wipe through them. Configuration updates build a list of masks for
 * each fragment name, and a mask's index in that list is its slot; ShowBuilding fills the slots,
 * and the event handlers find them again by the same index to animate them. The brush mask is a
 * texture that the two components share through the material: BuildingsView creates and whitens
 * it, GrayBuildingController darkens it along the brush's path and whitens it again at the end.
 * Init has to run before covers can be shown.
 */
#include "world/map/city/BuildingsView.h"

#include "account/player/PlayerProfileLocal.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "world/map/city/CityView.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/wonders/FakeWonder.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// Without a number these are the material's own base values, which are read only; the running
// values go to the numbered copies, such as _BlendValue1 for slot 1.
constexpr std::string_view BlendValue = "_BlendValue", DarknessValue = "_DarknessValue";
constexpr std::string_view BrushMaskTex = "_BrushMaskTex";

std::string Slot(std::string_view property, int slot) { return fmt::format("{}{}", property, slot); }

// Gives null for a null view as well as for one that is not a background fragment, so callers need
// a single test.
CityBackgroundSpriteView* AsFragment(BaseCityView* view) { return dynamic_cast<CityBackgroundSpriteView*>(view); }

}  // namespace

void BuildingsView::Describe(TypeBuilder<BuildingsView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_maskFadingOutTime, _maskFadingInTime, _maskDelayBeforeFadingOutTime, _fabricTexture);
}

void BuildingsView::Init(IContext& context, const std::map<CityObjectPtr, Ref<BaseCityView>>& objectsViewMap) {
    // Only the address is kept, so the caller's map has to outlive this component, and views added
    // later are seen without another call. It is set before the configuration is followed, because
    // the setup redraws the views in it.
    _objectsViewMap = &objectsViewMap;
    context.Inject(_masksProvider, _config, _mapPlaceableManager, _eventDispatcher);
    FollowConfig(*_config, this, &BuildingsView::SetupBackgroundMaskConfigs);
    _eventDispatcher->RemoveListener(this, &BuildingsView::OnPlaceableInaugurationStarted);
    _eventDispatcher->AddListener(this, &BuildingsView::OnPlaceableInaugurationStarted);
    _eventDispatcher->RemoveListener(this, &BuildingsView::OnPlaceableReadyToConstruction);
    _eventDispatcher->AddListener(this, &BuildingsView::OnPlaceableReadyToConstruction);
}

void BuildingsView::OnDestroy() {
    IConfig::OnConfigUpdated.Remove(this, &BuildingsView::SetupBackgroundMaskConfigs);
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

void BuildingsView::SetupBackgroundMaskConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates that do not concern the masks leave the lists and the slots as they are.
    if (!updatedConfigs.Overlaps<PBConfig::MapBackgroundMaskConfig>()) return;
    _mapBackgroundMaskConfigs = config.Get<PBConfig::MapBackgroundMaskConfig>();
    _maskToShowOnFragmentUid.clear();
    for (const auto& [uid, mask] : _mapBackgroundMaskConfigs) {
        for (const auto& part : mask->MaskData) _maskToShowOnFragmentUid[part.FragmentUid].push_back(uid);
    }
    // A new player's first city shows the tutorial's stand-in wonder under a cover until its reveal.
    if (PlayerProfileLocal::IsTutorialEnabled() && FakeWonder::ShouldShowFakeWonder) AddFakeWonderMask();
    if (!_objectsViewMap) return;
    // Slots may have shifted with the new lists, so the views already on screen are set up again.
    for (const auto& [object, view] : *_objectsViewMap) {
        if (view) ShowBuilding(*view);
    }
}

void BuildingsView::AddFakeWonderMask() {
    const auto& fake = FakeWonder::FakeWonderMaskConfig();
    if (fake->MaskData.empty()) return;
    _maskToShowOnFragmentUid[fake->MaskData.front().FragmentUid].push_back(fake->Uid);
    if (_mapBackgroundMaskConfigs.contains(fake->Uid)) return;
    // The registry's records are shared and never change, so the view holds a copy with the stand-in added.
    auto records = std::make_shared<ConfigRecords>(typeid(PBConfig::MapBackgroundMaskConfig));
    for (const auto& [uid, mask] : _mapBackgroundMaskConfigs) records->byUid.insert_or_assign(uid, mask);
    records->byUid.insert_or_assign(fake->Uid, fake);
    _mapBackgroundMaskConfigs = ConfigDictionary<PBConfig::MapBackgroundMaskConfig>(std::move(records));
}

bool BuildingsView::ShouldShowMask(const PBConfig::MapBackgroundMaskConfig& mask) const {
    if (mask.Uid == FakeWonder::FakeWonderMaskConfig()->Uid) return FakeWonder::ShouldShowFakeWonder;
    return _mapPlaceableManager->ShouldShowMask(mask.PlaceableUid);
}

void BuildingsView::ShowBuilding(BaseCityView& view) {
    CityBackgroundSpriteView* fragment = AsFragment(&view);
    if (!fragment) return;
    SpriteRenderer& renderer = fragment->Renderer();
    // Clearing comes first, so that a slot skipped below shows no cover left from an earlier
    // state.
    ResetMasks(renderer);
    const auto masks = _maskToShowOnFragmentUid.find(fragment->GetSpriteName());
    if (masks == _maskToShowOnFragmentUid.end()) return;

    Material& material = renderer.material;
    for (int slot = 0; slot < std::min<int>(MaskSlots, std::ssize(masks->second)); ++slot) {
        const auto mask = _mapBackgroundMaskConfigs.Find(masks->second[slot]);
        // A skipped mask leaves its slot empty instead of moving the next one up. If A of [A, B]
        // is hidden, B still goes to slot 1, where GetMaskApplicationByPlaceableUid expects it.
        if (!mask || !ShouldShowMask(*mask)) continue;
        const auto sprite = _masksProvider->GetMask(mask->MaskUid);
        // One mask can span several fragments; this picks the part that belongs to the present
        // one.
        const auto part =
            std::ranges::find(mask->MaskData, fragment->GetSpriteName(), &PBConfig::MaskData::FragmentUid);
        if (!sprite || part == mask->MaskData.end()) continue;

        // The rectangle tells the material which region of the texture belongs to this sprite.
        const Rect range = sprite->UvRect();
        material.SetTexture(Slot("_MaskTex", slot), Asset<Texture>(sprite->texture, sprite->name));
        material.SetVector(Slot("_UVInfo", slot), {part->X, part->Y, part->Z, part->W});
        material.SetVector(Slot("_UVRange", slot), {range.x, range.y, range.width, range.height});
        material.SetTexture(Slot("_FabricTex", slot), _fabricTexture);
        // Offset and scale of the fabric need two numbers each; if either list is shorter, the
        // fabric is laid with offset 0 and scale 1.
        const bool placed = part->Offset.size() >= 2 && part->Scale.size() >= 2;
        material.SetVector(
            Slot("_FabricUVInfo", slot),
            placed ? Vec4(part->Offset[0], part->Offset[1], part->Scale[0], part->Scale[1]) : Vec4(0, 0, 1, 1));
        // Starts from the full base value, which FadeOut later takes down to 0.
        material.SetFloat(Slot("_BlendValue", slot), material.GetFloat(BlendValue));
        material.SetFloat(Slot("_BlendValueDarkness", slot), DarknessOf(mask->PlaceableUid, material));
    }
}

// Chooses between the material's base darkness, for a site from readiness until inauguration and
// for a uid that the manager does not know, and 1 for the other states. It is the resting value
// that matches the tween in OnPlaceableReadyToConstruction.
float BuildingsView::DarknessOf(std::string_view placeableUid, const Material& material) const {
    const MapPlaceablePtr wonder = _mapPlaceableManager->GetPlaceable(placeableUid);
    if (!wonder) return material.GetFloat(DarknessValue);
    switch (wonder->State) {
        case MapPlaceableState::ReadyForConstruction:
        case MapPlaceableState::UnderConstruction:
        case MapPlaceableState::WaitingForInauguration: return material.GetFloat(DarknessValue);
        default: return 1;
    }
}

// Brings the slots to a neutral state: no textures, zero mask placement, unscaled fabric, base
// blend and darkness 1. The brush mask is whitened too, so strokes do not survive a new setup of
// the fragment.
void BuildingsView::ResetMasks(SpriteRenderer& renderer) {
    Material& material = renderer.material;
    for (int slot = 0; slot < MaskSlots; ++slot) {
        material.SetTexture(Slot("_MaskTex", slot), nullptr);
        material.SetTexture(Slot("_FabricTex", slot), nullptr);
        material.SetVector(Slot("_UVInfo", slot), {0, 0, 0, 0});
        material.SetVector(Slot("_FabricUVInfo", slot), {0, 0, 1, 1});
        material.SetFloat(Slot("_BlendValue", slot), material.GetFloat(BlendValue));
        material.SetFloat(Slot("_BlendValueDarkness", slot), 1);
    }
    CleanBrushMask(renderer);
}

void BuildingsView::CleanBrushMask(SpriteRenderer& renderer) {
    Material& material = renderer.material;
    std::shared_ptr<Texture> brush = material.GetPaintable(BrushMaskTex);
    if (!brush) {
        // Made on first need, one channel with each texel at 255, which means unwiped.
        brush = std::make_shared<Texture>(Bitmap(BrushMaskSize, BrushMaskSize, 1, 255));
        material.SetPaintable(BrushMaskTex, brush);
        return;
    }
    // Later cleanings refill the same texture, so a brush that holds a pointer to it goes on
    // painting the one in the material.
    Bitmap& pixels = brush->Edit();
    std::ranges::fill(pixels.pixels, std::uint8_t{255});
}

void BuildingsView::ResetOnScreenChange() {
    if (!_objectsViewMap) return;
    for (const auto& [object, view] : *_objectsViewMap) {
        if (auto* fragment = AsFragment(view.Get())) CleanBrushMask(fragment->Renderer());
    }
}

// Takes the first mask configured for the placeable and, for each of its parts, pairs the fragment
// on screen with the mask's index in that fragment's list. Parts whose fragment is not on screen
// are left out, and an unknown uid or a call before Init gives an empty result.
std::vector<std::pair<Ref<SpriteRenderer>, int>> BuildingsView::GetMaskApplicationByPlaceableUid(
    std::string_view placeableUid) const {
    std::vector<std::pair<Ref<SpriteRenderer>, int>> applications;
    const auto config = std::ranges::find_if(
        _mapBackgroundMaskConfigs, [&](const auto& entry) { return entry.second->PlaceableUid == placeableUid; });
    if (config == _mapBackgroundMaskConfigs.end() || !_objectsViewMap) return applications;
    const auto& [uid, mask] = *config;
    for (const auto& part : mask->MaskData) {
        const auto masks = _maskToShowOnFragmentUid.find(part.FragmentUid);
        if (masks == _maskToShowOnFragmentUid.end()) continue;
        const auto slot = std::ranges::find(masks->second, uid);
        if (slot == masks->second.end()) continue;
        for (const auto& [object, view] : *_objectsViewMap) {
            auto* fragment = AsFragment(view.Get());
            if (!fragment || fragment->GetSpriteName() != part.FragmentUid) continue;
            applications.emplace_back(&fragment->Renderer(), static_cast<int>(slot - masks->second.begin()));
            // One view for each fragment name is enough; the search stops at the first.
            break;
        }
    }
    return applications;
}

void BuildingsView::OnPlaceableReadyToConstruction(const PlaceableReadyToConstructionEvent& event) {
    for (const auto& [renderer, slot] : GetMaskApplicationByPlaceableUid(event.Data)) {
        // Moves the darkness from its present value to the material's base value, the same that
        // DarknessOf yields for this state, so a later ShowBuilding causes no jump.
        Tweens::MaterialFloat(*renderer, Slot("_BlendValueDarkness", slot), renderer->material.GetFloat(DarknessValue),
                              _maskFadingInTime);
    }
}

void BuildingsView::OnPlaceableInaugurationStarted(const PlaceableInaugurationStarted& event) {
    if (event.Data) FadeOut(event.Data->Uid());
}

void BuildingsView::FakeWonderReveal(const std::string& fakeWonderUid) { FadeOut(fakeWonderUid); }

void BuildingsView::FadeOut(std::string_view placeableUid) {
    for (const auto& [renderer, slot] : GetMaskApplicationByPlaceableUid(placeableUid)) {
        // Renderers and slots are determined now, but the fade begins after the delay; with the
        // default times it ends 3.5 + 1.5 = 5 seconds after the event. A fragment may vanish in
        // the meantime, so the reference is tested.
        Rx::Invoke(this, _maskDelayBeforeFadingOutTime, [this, renderer, slot] {
            if (!renderer) return;
            Tweens::MaterialFloat(*renderer, Slot("_BlendValue", slot), 0, _maskFadingOutTime);
            Tweens::MaterialFloat(*renderer, Slot("_BlendValueDarkness", slot), 1, _maskFadingOutTime);
        });
    }
}

void GrayBuildingController::Describe(TypeBuilder<GrayBuildingController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_pathWidth, spineAnimationLocator, OnBrushAnimationComplete);
}

void GrayBuildingController::OnEnable() {
    // The city view is a neighbour of what the brush stands on: the nearest ancestor that holds one has it.
    cityView = nullptr;
    // Enabling the component again permits another sweep after a finished one.
    _finished = false;
    for (Node* parent = GetNode().Parent(); parent && !cityView; parent = parent->Parent())
        cityView = parent->GetInChildren<CityView>();
}

// Finds the first fragment in tree order whose world bounds contain the point, or null. It relies
// on cityView being set, which Update checks beforehand.
SpriteRenderer* GrayBuildingController::FragmentUnder(Vec2 point) const {
    SpriteRenderer* found = nullptr;
    cityView->GetNode().ForEachInTree(
        [&](Node& node) {
            // The walk goes on after a hit, so this test keeps the first one from being replaced.
            if (found) return;
            auto* renderer = node.Get<SpriteRenderer>();
            // Background fragments are recognised by "_map_" in the sprite's name; other sprites
            // under the tip are passed over.
            if (!renderer || !renderer->sprite || renderer->sprite->name.find("_map_") == std::string::npos) return;
            if (renderer->WorldBounds().Contains(point)) found = renderer;
        },
        false);
    return found;
}

void GrayBuildingController::Update() {
    // Once its sweep is over it rests, and leaves the cleaned masks alone.
    if (_finished || !cityView || !spineAnimationLocator) return;
    const Vec2 tip(spineAnimationLocator->WorldPosition());
    SpriteRenderer* fragment = FragmentUnder(tip);
    if (!fragment) return;
    mapFragment = &fragment->GetNode();
    rend = fragment;
    tex = fragment->material.GetPaintable(BrushMaskTex);
    // The mask exists only once BuildingsView has reset the fragment; until then there is nothing
    // to wipe.
    if (!tex) return;
    // Each touched mask is remembered once, because a sweep can cross several fragments and all of
    // them are whitened at its end.
    if (std::ranges::find(modifyTexture2Ds, tex) == modifyTexture2Ds.end()) modifyTexture2Ds.push_back(tex);

    Bitmap& mask = tex->Edit();
    const Rect bounds = fragment->WorldBounds();
    const Vec2 centre = bounds.Center();
    // The mask's rows run from the top of the picture down.
    const float px = ((tip.x - centre.x) / bounds.width + 0.5f) * mask.width;
    // With bounds 10 by 10 and a mask of 255 by 255, a tip 2.5 right of and 2.5 above the centre
    // gives px = 0.75 * 255 = 191.25 and py = 0.25 * 255 = 63.75.
    const float py = (0.5f - (tip.y - centre.y) / bounds.height) * mask.height;
    // Whole numbers bound the loops, while distances are measured from the exact position, so the
    // stroke moves smoothly between texels.
    const int ix = static_cast<int>(px), iy = static_cast<int>(py), w = _pathWidth;
    for (int i = ix - w; i < ix + w; ++i) {
        for (int j = iy - w; j < iy + w; ++j) {
            const float di = i - px, dj = j - py;
            // Texels beyond the mask's edge are skipped, as the tip may be near the border, and so
            // are those outside the circle of radius w.
            if (!mask.Contains(i, j) || di * di + dj * dj > static_cast<float>(w * w)) continue;
            // Only the first channel carries the mask; the index steps over the others if there
            // are more.
            std::uint8_t& texel = mask.pixels[(static_cast<size_t>(j) * mask.width + i) * mask.channels];
            // Multiplies by a factor that is near 0 at the tip and grows outwards. With w = 3, a
            // texel one step away in both directions has the factor 2 / 6, so 255 becomes 85 and,
            // in the next frame, 28: a brush that lingers wipes more. Even at the rim the factor
            // is at most about 0.71, so each texel within the circle loses something.
            texel = static_cast<std::uint8_t>(texel * std::min(1.0f, (std::abs(di) + std::abs(dj)) / (2.0f * w)));
        }
    }
}

void GrayBuildingController::OnBrushAnimationComplete() {
    // Set so that later updates cannot paint on the masks cleaned here.
    _finished = true;
    for (const auto& painted : modifyTexture2Ds) {
        Bitmap& mask = painted->Edit();
        // Restores the first channel alone, the one that the strokes changed.
        for (size_t texel = 0; texel < mask.pixels.size(); texel += mask.channels) mask.pixels[texel] = 255;
    }
    // Lets go of the shared textures, and leaves the next sweep to collect its own.
    modifyTexture2Ds.clear();
}

}  // namespace QFN
