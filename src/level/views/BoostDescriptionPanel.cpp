/*
 * Fills the booster description with localized texts, stage colors and a picture loaded on demand.
 * The panel's InitializeByContext must come first, since it also hands the icon component its
 * resource provider. Preload then sets the colors and starts loading the pictures of the level's
 * boosters, and Show displays one of them, loading it if it is not there yet.
 */
#include "level/views/BoostDescriptionPanel.h"

#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "level/screen/Match3ResourceProvider.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void BoostDescriptionIcon::Describe(TypeBuilder<BoostDescriptionIcon>& type) { type.Extends<Component>(); }

void BoostDescriptionIcon::Init(IContext& context) { context.Inject(_resources); }

void BoostDescriptionIcon::Preload(const Level& level) {
    for (const std::string& uid : LevelConfigExtension::TrueEligibleBoosts(level.Config()))
        if (!_icons.contains(uid)) Load(uid, false);
}

// An icon that is still on its way is stored once, when it arrives.
void BoostDescriptionIcon::Load(const std::string& boostUid, bool show) {
    // Set before the check for a running load, so that a picture already on its way from Preload
    // appears when it arrives.
    if (show) _wanted = boostUid;
    if (!_loading.insert(boostUid).second) return;
    const std::string name = IconPrefix + boostUid;
    _resources->CacheAndLoadAsync<Template>(this, name, AssetLoadPriority::Immediately)
        .Then(this, [this, boostUid, name](const std::shared_ptr<const Template>& prefab) {
            // Cleared even when the load failed, so that a later Show can try again.
            _loading.erase(boostUid);
            if (!prefab || _icons.contains(boostUid)) return;
            Node& icon = prefab->Instantiate(&GetNode());
            // Compared on arrival, not on request: if B is shown while A is still loading, A is
            // created hidden.
            icon.SetActive(_wanted == boostUid);
            _icons[boostUid] = &icon;
            _loadedResourceNames.insert(name);
        });
}

void BoostDescriptionIcon::Show(const std::string& boostUid) {
    for (auto& [uid, icon] : _icons)
        if (icon) icon->SetActive(false);
    _wanted = boostUid;
    if (const auto found = _icons.find(boostUid); found != _icons.end() && found->second) {
        found->second->SetActive(true);
    } else {
        Load(boostUid, true);
    }
}

// Only names whose icon was created are in the set, so each is released once. The provider is null
// if the component is destroyed before Init.
void BoostDescriptionIcon::Release() {
    if (_resources)
        for (const std::string& name : _loadedResourceNames) _resources->ReleaseCached(name);
    _loadedResourceNames.clear();
    _icons.clear();
}

void BoostDescriptionPanel::Describe(TypeBuilder<BoostDescriptionPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_nameText, _descriptionText, _iconHolder, _objectsToHide, _panel, _background, _tileHolder,
                _stageColorPairs);
    type.Optional({"_objectsToHide"});
}

void BoostDescriptionPanel::InitializeByContext(IContext& context) {
    context.Inject(_config, _eventDispatcher);
    _iconHolder->Init(context);
}

void BoostDescriptionPanel::Preload(const Level& level) {
    const auto found = std::ranges::find(_stageColorPairs, level.Stage(), &StageColorPair::Stage);
    // A stage without an entry in the list gets the default colors of StageColorPair.
    const StageColorPair colors = found == _stageColorPairs.end() ? StageColorPair{} : *found;
    _background->color = colors.MainBgColor;
    _tileHolder->color = colors.SecondBgColor;
    _iconHolder->Preload(level);
}

void BoostDescriptionPanel::Show(const std::string& boostUid) {
    const auto booster = _config->Get<PBConfig::BoosterConfig>().Find(boostUid);
    // An unknown booster leaves the panel as it was, and no event is raised.
    if (!booster) return BDebug::LogError(LogCat::Match3, "Booster {} is not found in the config", boostUid);
    _nameText->SetTextId(booster->Name);
    _descriptionText->SetTextId(booster->Description);
    for (Node* node : _objectsToHide) node->SetActive(false);
    _iconHolder->Show(boostUid);
    _panel->SetActive(true);
    // Raised last, so that listeners find the panel already active, though its picture may still
    // be loading.
    _eventDispatcher->TriggerEvent(BoostPanelOpenedEvent{});
}

void BoostDescriptionPanel::Hide() {
    _panel->SetActive(false);
    // Switches on all the listed nodes, including one that was already off before Show.
    for (Node* node : _objectsToHide) node->SetActive(true);
}

bool BoostDescriptionPanel::IsShown() const { return _panel->IsActive(); }

}  // namespace QFN
