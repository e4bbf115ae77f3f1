#include "level/views/LevelTitles.h"

#include "account/level/Level.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "level/screen/LevelHelper.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/poi/POIManager.h"

namespace QFN {

void LevelTitle::Describe(TypeBuilder<LevelTitle>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_star, _caption, _starIcons, _stageColors);
    type.NeedsTexts({"START_LEVEL_TITLE"});
}

void LevelTitle::Setup(const ILocalizationManager& localization, const Level& level) {
    const auto look = ToUnderlying(std::clamp(level.Stage(), Stage::Good, Stage::Best));
    // A trading card's level has no number of its own: its name is that of the road's level beside which the card
    // stands, a level already won. It goes by the name of the card's person, as the map's level button calls it.
    const std::string person = level.IsTradingCardLevel() ? std::string(level.TradingCardConfig().Name()) : "";
    _caption->SetText(person.empty() ? localization.getLocalizedTextWithArgs("START_LEVEL_TITLE", level.LevelName)
                                     : localization.getLocalizedText(person));
    _caption->color = _stageColors[look];
    _star->sprite = _starIcons[look];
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
