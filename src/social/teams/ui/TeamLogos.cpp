/*
 * Looks up team logos by uid or index, draws them, and builds the grid from which one is picked.
 * Both lookups answer the fallback entry when nothing matches, so callers get a usable reference
 * in every case. TeamLogoView draws an entry directly or finds it by uid, and the selection screen
 * fills its grid with such views, each of which reports its uid when tapped.
 */
#include "social/teams/ui/TeamLogos.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"

namespace QFN {

void TeamsLogoConfig::TeamLogoConfig::Describe(TypeBuilder<TeamLogoConfig>& type) {
    QFN_MEMBERS(Uid, Logo, Background);
    // An entry may lack one picture or both; TeamLogoView::Setup switches off the image that has
    // none.
    type.Optional({"Logo", "Background"});
}

void TeamsLogoConfig::Describe(TypeBuilder<TeamsLogoConfig>& type) {
    QFN_MEMBERS(TeamLogoConfigs, FallbackTeamLogoConfig);
}

const TeamsLogoConfig::TeamLogoConfig& TeamsLogoConfig::GetTeamLogoConfig(std::string_view uid) const {
    if (uid.empty()) return FallbackTeamLogoConfig;
    // Compares whole uids, case included; if two entries share a uid, the first one wins.
    const auto found = std::ranges::find(TeamLogoConfigs, uid, &TeamLogoConfig::Uid);
    return found == TeamLogoConfigs.end() ? FallbackTeamLogoConfig : *found;
}

const TeamsLogoConfig::TeamLogoConfig& TeamsLogoConfig::GetTeamLogConfigByIndex(int index) const {
    // With three entries, indices 0 to 2 are valid, while -1 and 3 give the fallback.
    if (index < 0 || index >= static_cast<int>(TeamLogoConfigs.size())) return FallbackTeamLogoConfig;
    return TeamLogoConfigs[index];
}

void TeamsLogoConfig::Validate() const {
    for (const TeamLogoConfig& entry : TeamLogoConfigs)
        if (!entry.Logo && !entry.Background)
            BDebug::LogError(LogCat::Social, "Team Logo Config has missing images: {}", entry.Uid);
}

void TeamLogoView::Describe(TypeBuilder<TeamLogoView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_actionButton, _teamsLogoConfig, _backgroundImage, _logoImage);
    type.Optional({"_actionButton"});
}

void TeamLogoView::OnStart() {
    // A logo that is only for display has no button and ignores its click callback.
    if (_actionButton)
        ReplaceOnClick(_actionButton.Get(), this, [this] {
            if (_clickCallback) _clickCallback();
        });
}

void TeamLogoView::Setup(const TeamsLogoConfig::TeamLogoConfig& teamLogoConfig) {
    // Both images are switched on or off on every call, so a reused view keeps nothing of the
    // previous logo.
    _backgroundImage->SetEnabled(static_cast<bool>(teamLogoConfig.Background));
    _logoImage->SetEnabled(static_cast<bool>(teamLogoConfig.Logo));
    _backgroundImage->sprite = teamLogoConfig.Background;
    _logoImage->sprite = teamLogoConfig.Logo;
}

void TeamLogoView::Setup(std::string_view uid) { Setup(_teamsLogoConfig->GetTeamLogoConfig(uid)); }

void TeamLogoSelectionScreen::Describe(TypeBuilder<TeamLogoSelectionScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_teamsLogoConfig, _closeButton, _logoViewTemplate, _rowTemplate, _gridRoot, _rowLength);
}

void TeamLogoSelectionScreen::OnStart() {
    ReplaceOnClick(_closeButton.Get(), this, &TeamLogoSelectionScreen::Hide);
    Node* row = nullptr;
    int freePlaces = 0;
    for (const auto& entry : _teamsLogoConfig->TeamLogoConfigs) {
        // Opens a new row when the current one is full: nine logos with a row length of 4 give
        // rows of 4, 4 and 1. No row is created for an empty catalogue.
        if (!row || freePlaces == 0) {
            row = &_rowTemplate->Instantiate(_gridRoot.Get());
            freePlaces = _rowLength;
        }
        auto& logo = _logoViewTemplate->Instantiate<TeamLogoView>(row);
        logo.Setup(entry);
        --freePlaces;
        // The uid is captured by value, as the handler outlives the loop. The selection callback
        // is read at the tap, so Setup may also come after the grid is built.
        logo.SetClickCallback([this, uid = entry.Uid] {
            if (_logoSelectedCallback) _logoSelectedCallback(uid);
            Hide();
        });
    }
}

}  // namespace QFN
