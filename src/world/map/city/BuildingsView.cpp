#include "world/map/city/BuildingsView.h"

#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

constexpr std::string_view BlendValue = "_BlendValue", DarknessValue = "_DarknessValue";
constexpr std::string_view BrushMaskTex = "_BrushMaskTex";

std::string Slot(std::string_view property, int slot) { return fmt::format("{}{}", property, slot); }

CityBackgroundSpriteView* AsFragment(BaseCityView* view) { return dynamic_cast<CityBackgroundSpriteView*>(view); }

}  // namespace

void BuildingsView::Describe(TypeBuilder<BuildingsView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_maskFadingOutTime, _maskFadingInTime, _maskDelayBeforeFadingOutTime, _fabricTexture);
}

void BuildingsView::Init(IContext& context, const std::map<CityObjectPtr, Ref<BaseCityView>>& objectsViewMap) {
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
    if (!updatedConfigs.Overlaps<PBConfig::MapBackgroundMaskConfig>()) return;
    _mapBackgroundMaskConfigs = config.Get<PBConfig::MapBackgroundMaskConfig>();
    _maskToShowOnFragmentUid.clear();
    for (const auto& [uid, mask] : _mapBackgroundMaskConfigs) {
        for (const auto& part : mask->MaskData) _maskToShowOnFragmentUid[part.FragmentUid].push_back(uid);
    }
    // TODO(ITutorialPlaybackController): list the tutorial's FakeWonderMaskConfig too while ShouldShowFakeWonder
    if (!_objectsViewMap) return;
    for (const auto& [object, view] : *_objectsViewMap) {
        if (view) ShowBuilding(*view);
    }
}

void BuildingsView::ShowBuilding(BaseCityView& view) {
    CityBackgroundSpriteView* fragment = AsFragment(&view);
    if (!fragment) return;
    SpriteRenderer& renderer = fragment->Renderer();
    ResetMasks(renderer);
    const auto masks = _maskToShowOnFragmentUid.find(fragment->GetSpriteName());
    if (masks == _maskToShowOnFragmentUid.end()) return;

    Material& material = renderer.material;
    for (int slot = 0; slot < std::min<int>(MaskSlots, std::ssize(masks->second)); ++slot) {
        const auto mask = _mapBackgroundMaskConfigs.Find(masks->second[slot]);
        if (!mask || !_mapPlaceableManager->ShouldShowMask(mask->PlaceableUid)) continue;
        const auto sprite = _masksProvider->GetMask(mask->MaskUid);
        const auto part =
            std::ranges::find(mask->MaskData, fragment->GetSpriteName(), &PBConfig::MaskData::FragmentUid);
        if (!sprite || part == mask->MaskData.end()) continue;

        const Rect range = sprite->UvRect();
        material.SetTexture(Slot("_MaskTex", slot), Asset<Texture>(sprite->texture, sprite->name));
        material.SetVector(Slot("_UVInfo", slot), {part->X, part->Y, part->Z, part->W});
        material.SetVector(Slot("_UVRange", slot), {range.x, range.y, range.width, range.height});
        material.SetTexture(Slot("_FabricTex", slot), _fabricTexture);
        const bool placed = part->Offset.size() >= 2 && part->Scale.size() >= 2;
        material.SetVector(
            Slot("_FabricUVInfo", slot),
            placed ? Vec4(part->Offset[0], part->Offset[1], part->Scale[0], part->Scale[1]) : Vec4(0, 0, 1, 1));
        material.SetFloat(Slot("_BlendValue", slot), material.GetFloat(BlendValue));
        material.SetFloat(Slot("_BlendValueDarkness", slot), DarknessOf(mask->PlaceableUid, material));
    }
}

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
        brush = std::make_shared<Texture>(Bitmap(BrushMaskSize, BrushMaskSize, 1, 255));
        material.SetPaintable(BrushMaskTex, brush);
        return;
    }
    Bitmap& pixels = brush->Edit();
    std::ranges::fill(pixels.pixels, std::uint8_t{255});
}

void BuildingsView::ResetOnScreenChange() {
    if (!_objectsViewMap) return;
    for (const auto& [object, view] : *_objectsViewMap) {
        if (auto* fragment = AsFragment(view.Get())) CleanBrushMask(fragment->Renderer());
    }
}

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
            break;
        }
    }
    return applications;
}

void BuildingsView::OnPlaceableReadyToConstruction(const PlaceableReadyToConstructionEvent& event) {
    for (const auto& [renderer, slot] : GetMaskApplicationByPlaceableUid(event.Data)) {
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
        Rx::Invoke(this, _maskDelayBeforeFadingOutTime, [this, renderer, slot] {
            if (!renderer) return;
            Tweens::MaterialFloat(*renderer, Slot("_BlendValue", slot), 0, _maskFadingOutTime);
            Tweens::MaterialFloat(*renderer, Slot("_BlendValueDarkness", slot), 1, _maskFadingOutTime);
        });
    }
}

}  // namespace QFN
