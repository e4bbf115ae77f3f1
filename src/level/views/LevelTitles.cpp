#include "level/views/LevelTitles.h"

#include "account/level/Level.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "level/screen/LevelHelper.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/poi/POIManager.h"

namespace QFN {

void LevelTitle::Describe(TypeBuilder<LevelTitle>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_star, _caption, _starIcons, _stageColors);
    type.NeedsTexts({"START_LEVEL_TITLE"});
}

std::string LevelTitle::NameWithoutNumber(const Level& level, const IConfig* config) {
    // A trading card's level has no number of its own: its name is that of the road's level beside which the card
    // stands, a level already won. It goes by the name of the card's person, as the map's level button calls it.
    if (level.IsTradingCardLevel()) return std::string(level.TradingCardConfig().Name());
    // A special level stands outside every road, and its name is no number to show: it goes by the name of the
    // place whose picture it is played under.
    if (!level.LevelUid().starts_with(Level::SPECIAL_LEVEL_SEARCH_PATTERN) || !config) return "";
    const std::string place(level.Config().PoiEntityUid());
    const auto hands = place.empty() ? nullptr : config->Get<PBConfig::HelpingHandsConfig>().Find(place);
    return hands ? std::string(hands->NameTextId) : "";
}

void LevelTitle::Setup(const ILocalizationManager& localization, const Level& level, const IConfig* config) {
    const auto look = ToUnderlying(std::clamp(level.Stage(), Stage::Good, Stage::Best));
    const std::string name = NameWithoutNumber(level, config);
    _caption->SetText(name.empty() ? localization.getLocalizedTextWithArgs("START_LEVEL_TITLE", level.LevelName)
                                   : localization.getLocalizedText(name));
    _caption->color = _stageColors[look];
    _star->sprite = _starIcons[look];
    _shown = !level.LevelUid().starts_with(Level::SPECIAL_LEVEL_SEARCH_PATTERN) || name.empty();
}

void WonderTitle::Describe(TypeBuilder<WonderTitle>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_caption, _background, _appearanceDuration);
}

void WonderTitle::Init(const ILocalizationManager& localization, const Level& level, POIManager* poiManager) {
    _caption->ClearText();
    if (poiManager && level.IsWonderLevel()) {
        if (const auto entity = LevelHelper::SetupLevelTextForPoi(*_caption, localization, *poiManager, level, false)) {
            for (const auto& item : entity->AllContentInstances()) {
                const auto* image = dynamic_cast<const POIImageContent*>(item.get());
                if (!image) continue;
                if (const std::string title = image->Title(); !title.empty()) _caption->SetRawText(title);
                break;
            }
        } else {
            _caption->ClearText();
        }
    }
    _isWonderLevel = level.IsWonderLevel();
    SetEnabled(false);
    ShowParts(false);
}

void WonderTitle::OnEnable() {
    ShowParts(!_caption->GetText().GetText().empty());
    Tweens::Fade(GetNode(), 1, _appearanceDuration).From(0);
}

void WonderTitle::ShowParts(bool show) {
    if (_caption) _caption->GetText().SetEnabled(show);
    if (_background) _background->SetEnabled(show);
}

}  // namespace QFN
