/*
 * Rotates hints while something loads, and fills a text with a random entry when it is enabled. In
 * both tips views SetTipsVisibility is the switch: it stops the running routine before it starts
 * another, so two rotations never overlap, and the routine then changes the hint every 5 seconds
 * until it is stopped. Text tips come from the config and are picked anew each time, while picture
 * tips are instantiated on first use and kept for later rounds.
 */
#include "ui/framework/screens/TipsViews.h"

#include "base/Random.h"
#include "config/IConfig.h"
#include "config_tables/TextTables.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {

void TextTipsView::Describe(TypeBuilder<TextTipsView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_tipsText);
}

void TextTipsView::Init(IContext& context) {
    context.Inject(_localizationManager);
    FollowConfig(context.Resolve<IConfig>(), this, &TextTipsView::ConfigureTips);
}

void TextTipsView::ConfigureTips(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // An update that leaves this table alone must not restart the tip on display.
    if (!updatedConfigs.Overlaps<FBConfig::TransitionTipsConfig>()) return;
    _tipLocalizationIds.clear();
    for (const auto& [uid, tip] : config.Get<FBConfig::TransitionTipsConfig>())
        _tipLocalizationIds.emplace_back(tip.TipLocalizedTextUid());
    // While shown, the view starts over from the new records, and with none the last tip goes.
    if (_isVisible) SetTipsVisibility(true);
}

void TextTipsView::SetTipsVisibility(bool isVisible) {
    // Kept even when there is no tip yet, so that ConfigureTips can start the rotation once the
    // records arrive.
    _isVisible = isVisible;
    StopRoutines();
    const bool showsTips = isVisible && !_tipLocalizationIds.empty();
    _tipsText->SetActive(showsTips);
    if (showsTips) StartRoutine(ShowTips());
}

Routine TextTipsView::ShowTips() {
    while (!_tipLocalizationIds.empty() && _localizationManager) {
        _tipsText->SetText(_localizationManager->getLocalizedText(Random::Pick(_tipLocalizationIds)));
        // Switching it on plays its entrance.
        _tipsText->SetActive(false);
        _tipsText->SetActive(true);
        co_await Seconds(SingleTipShowDuration);
    }
}

void ImageTipsView::Describe(TypeBuilder<ImageTipsView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_imageTipPrefabs, _imageTipHolder);
}

// One shuffle; every later round shows the tips again in that order.
void ImageTipsView::Init(IContext& context) {
    if (_shownCount == 0) Random::Shuffle(_imageTipPrefabs);
}

void ImageTipsView::SetTipsVisibility(bool isVisible) {
    StopRoutines();
    HideTips();
    // Shown again after the last tip of a round too: the next round starts inside the routine.
    if (isVisible && !_imageTipPrefabs.empty()) StartRoutine(ShowTips());
}

Routine ImageTipsView::ShowTips() {
    // The wait stands in the loop's step, so the first picture shows at once. The count is not
    // reset on hiding: with 3 pictures and a count of 4, 4 % 3 = 1 gives the second, and the count
    // becomes 5.
    for (;; co_await Seconds(SingleTipShowDuration)) {
        HideTips();
        const Asset<Template>& prefab = _imageTipPrefabs[_shownCount++ % _imageTipPrefabs.size()];
        Ref<Node>& tip = _imageTipObjects[prefab.Name()];
        if (!tip) tip = &prefab->Instantiate(_imageTipHolder);
        tip->SetActive(true);
    }
}

void ImageTipsView::HideTips() {
    for (const auto& [name, tip] : _imageTipObjects)
        if (tip) tip->SetActive(false);
}

void RandomText::Describe(TypeBuilder<RandomText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_textKeys);
    type.TextIds({"_textKeys"});
}

void RandomText::OnEnable() {
    if (!_textKeys.empty())
        GetNode().Require<Text>().SetText(LocalizationManager::GetLocalizedText(Random::Pick(_textKeys)));
}

}  // namespace QFN
