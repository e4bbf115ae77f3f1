/*
 * Runs the card that introduces a level before play. The controller keeps the level and its
 * context from Setup, and when shown it decides whether a start dialog will hold the card open,
 * fills the view and listens to its signals. The view then follows its animator: once the opening
 * has finished it either asks for the dialog or closes after a short delay, and the outro's start
 * tells the controller to hide the card and run the owner's callback. The controller's Setup must
 * come before each show, since hiding drops the level and the context.
 */
#include "level/popups/LevelStartDescription.h"

#include "account/level/Level.h"
#include "base/Random.h"
#include "board/render/TileLayerState.h"
#include "board/render/TilesResources.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "core/Util.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/LevelHelper.h"
#include "level/views/ItemsListPanel.h"
#include "match3/model/Grid.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/narrative/LevelNarrativeController.h"
#include "world/poi/POIManager.h"

namespace QFN {

using namespace Match3;

void LevelStartTickingBombRibbonView::Describe(TypeBuilder<LevelStartTickingBombRibbonView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_tickingState, _tickingCount, _normalAndTickingState, _normalAndTickingCount, _mainImages,
                _secondaryImages);
    type.Optional({"_secondaryImages"});
}

void LevelStartTickingBombRibbonView::Setup(bool isNormalAndTicking, TileKinds kind, int count,
                                            const TilesResources* tiles) {
    _tickingState->SetActive(!isNormalAndTicking);
    _normalAndTickingState->SetActive(isNormalAndTicking);
    // A tile that only ticks gets its count and nothing more, so kind and tiles are not read for
    // it.
    if (!isNormalAndTicking) return _tickingCount->SetText(std::to_string(count));
    _normalAndTickingCount->SetText(std::to_string(count));
    if (!tiles) return;
    const TickingViewData look = tiles->GetDataForTicking(kind);
    _normalAndTickingCount->color = look.TextColor;
    for (Image* image : _mainImages) {
        image->color = look.Color;
        // The tint is applied in any case, but an unset sprite leaves the image with the one it
        // has.
        if (look.MainSprite.IsSet()) image->sprite = look.MainSprite;
    }
    for (Image* image : _secondaryImages) {
        image->color = look.Color;
        if (look.SecondarySprite.IsSet()) image->sprite = look.SecondarySprite;
    }
}

// Each ticking tile overwrites the result, so the last one met decides. A normal ticking tile
// without a colour ends the scan at once, so no later tile can replace it.
TickingBombOnLevel TryFindTickingBombOnLevel(const Grid& grid) {
    TickingBombOnLevel found;
    for (const Cell& cell : const_cast<Grid&>(grid).Cells()) {
        if (!cell.Tile || !HasAny(cell.Tile->State, TileState::TickingMod)) continue;
        const TileLayerState layers = TileToLayerState(*cell.Tile);
        found.Found = true;
        found.IsNormalAndTicking = HasAll(layers, TileLayerState::Normal | TileLayerState::Ticking);
        found.Kind = cell.Tile->Kind;
        // The count is kept within 5 to 50: a tile with 3 moves gives 5, one with 20 gives 20 and
        // one with 80 gives 50.
        found.Moves = std::clamp(cell.Tile->GetParam(TileParamEnum::TickingCount), 5, 50);
        if (found.IsNormalAndTicking && !IsColored(found.Kind)) break;
    }
    return found;
}

void LevelStartDescriptionViewPresenter::Describe(TypeBuilder<LevelStartDescriptionViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_levelTitle, _scoreText, _scoreRow, _modeTexts, _goalList, _animator, _revealSoundOffset,
                _pauseBeforeClosing, _ribbons, _hideAndSeekRibbon, _tickingBombRibbon, _whiteBackground,
                _heightWithoutRibbon, _heightWithRibbon, _goldenBandOfCoins, _betterMascotIcon, _bestMascotIcon,
                _silverStar, _goldStar);
    QFN_MEMBERS(_topBarHead, _topBarBody, _topBarTail, _heads, _bodies, _tails, OnOpeningFinished, OnOutroStarted);
    type.Optional({"_scoreRow"});
    type.NeedsTriggers("_animator", {"Close"});
    type.NeedsEvents("_animator", {"OnOpeningFinished", "OnOutroStarted"});
    type.NeedsTexts({"START_LEVEL_TITLE"});
    type.NeedsSounds({"SpeechBubbleShow", "LevelRevealStart", "LevelRevealEnd"});
}

void LevelStartDescriptionViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_lockManager, _config, _poiManager);
}

std::string LevelStartDescriptionViewPresenter::TitleOf(const Level& level) const {
    // Made first as the fallback: a trading card level without a helping hands uid, or with a uid
    // that the config lacks, still gets this plain title.
    const std::string simple = Localization->getLocalizedTextWithArgs("START_LEVEL_TITLE", {Data(level.LevelName)});
    if (level.IsTradingCardLevel()) {
        const std::string uid = level.TradingCardConfig().HelpingHandsUid();
        const auto hands = uid.empty() ? nullptr : _config->Get<PBConfig::HelpingHandsConfig>().Find(uid);
        if (!hands) return simple;
        return Util::BreakLines(Localization->getLocalizedTextWithArgs(
            VIP_LEVEL_TITLE_FORMAT, {Data(Localization->getLocalizedText(hands->NameTextId)),
                                     Data(Localization->getLocalizedText(hands->DescTextId))}));
    }
    return simple;
}

void LevelStartDescriptionViewPresenter::Setup(IContext& levelContext, const Level& level,
                                               const GoalViewHelper& goalViewHelper) {
    // These texts are set again only when a difficulty applies, so without this a level of stage 0
    // would keep the words of the level shown before.
    for (LocalizedTextPro* text : _modeTexts) text->ClearText();
    if (level.IsWonderLevel()) {
        LevelHelper::SetupLevelTextForPoi(*_levelTitle, *Localization, *_poiManager, level, false);
    } else {
        _levelTitle->SetRawText(TitleOf(level));
    }

    const int stage = ToUnderlying(level.Stage());
    if (!level.IsTradingCardLevel()) {
        // Stage 1 takes the first text and a higher one the second. The exact size check keeps
        // both indexes valid; a template with another number of texts shows no difficulty.
        const std::string difficulty = level.GetDifficultyLocalizationID();
        if (!difficulty.empty() && stage != 0 && _modeTexts.size() == 2)
            _modeTexts[stage == 1 ? 0 : 1]->SetTextId(difficulty);
    }
    const int targetScore = level.Goals.GetGoalValue(GoalType::Score);
    _scoreText->SetText(std::to_string(targetScore));
    // A level without a score to reach names none, as its goal panel does.
    if (_scoreRow) _scoreRow->SetActive(targetScore > 0);

    for (Node* ribbon : _ribbons) ribbon->SetActive(false);
    _betterMascotIcon->SetActive(false);
    _bestMascotIcon->SetActive(false);
    _goldenBandOfCoins->SetActive(stage == 2);
    const bool mascot = !_lockManager->IsLocked("monkey", LockItemType::Social);
    if (stage == 1) {
        // Stage 1 needs one ribbon in the list and a higher stage two; at() throws when the
        // template has fewer.
        _ribbons.at(0)->SetActive(true);
        _betterMascotIcon->SetActive(mascot);
    } else if (stage >= 2) {
        _ribbons.at(1)->SetActive(true);
        _bestMascotIcon->SetActive(mascot);
    }
    _silverStar->SetActive(stage == 1);
    _goldStar->SetActive(stage == 2);
    // The top bar has three looks, so a stage of 3 is drawn with index 2 instead of reading past
    // the arrays.
    const size_t look = std::clamp(stage, 0, 2);
    _topBarHead->sprite = _heads[look];
    _topBarBody->sprite = _bodies[look];
    _topBarTail->sprite = _tails[look];

    // Filled before the height is set, since the height adds the list's second row. With the
    // default sizes, a stage 1 level whose second row adds 40 gets 370 + 40 = 410.
    _goalList->Setup(goalViewHelper.GetGoalsViewData());
    // The paper is drawn for one row of goals; a level with more than two has a second, which it must hold too.
    _whiteBackground->SetHeight((stage != 0 ? _heightWithRibbon : _heightWithoutRibbon) + _goalList->SecondRowHeight());

    // Without a grid the default result stands, with Found false. The ticking ribbon wins over the
    // animal one, so the two are not shown together.
    const TickingBombOnLevel ticking = level.Grid ? TryFindTickingBombOnLevel(*level.Grid) : TickingBombOnLevel{};
    _tickingBombRibbon->SetActive(ticking.Found);
    _hideAndSeekRibbon->SetActive(!ticking.Found && level.IsAnimalLevel());
    if (ticking.Found) {
        TileKinds kind = ticking.Kind;
        // A normal ticking tile without a colour borrows one at random from the kinds the level
        // uses, or blue when that list is empty and there is nothing to index.
        if (ticking.IsNormalAndTicking && !IsColored(kind))
            kind = level.UsedKinds.empty() ? TileKinds::Blue
                                           : level.UsedKinds[Random::Range(0, int(level.UsedKinds.size()))];
        _tickingBombRibbon->Setup(ticking.IsNormalAndTicking, kind, ticking.Moves,
                                  levelContext.TryResolve<TilesResources>().Get());
    }
}

void LevelStartDescriptionViewPresenter::OnShow() {
    AudioProxy::PlaySound("SpeechBubbleShow");
    _soundDelay = Rx::Invoke(this, _revealSoundOffset, [] { AudioProxy::PlaySound("LevelRevealStart"); });
}

void LevelStartDescriptionViewPresenter::OnHide() {
    _pausedByNarrative = false;
    _closeDelay.Kill();
    _soundDelay.Kill();
}

// Reached from the delay after the opening or from the narrative's callback. The flag is cleared
// before the trigger, because OnOutroStarted drops the outro while it is set and the controller
// would not hear of it.
void LevelStartDescriptionViewPresenter::PlayCloseAnimation() {
    AudioProxy::PlaySound("LevelRevealEnd");
    _pausedByNarrative = false;
    _animator->SetTrigger("Close");
}

void LevelStartDescriptionViewPresenter::OnOpeningFinished() {
    // While a dialog holds the card, no delay is started: the card stays until the narrative calls
    // PlayCloseAnimation.
    if (_pausedByNarrative) return DialogCalled();
    _closeDelay = Rx::Invoke(this, _pauseBeforeClosing, [this] { PlayCloseAnimation(); });
}

void LevelStartDescriptionViewPresenter::OnOutroStarted() {
    if (!_pausedByNarrative) OnOutroStartedEvent();
}

// The button does nothing while a dialog holds the card. Otherwise the pending delay is cancelled,
// so the closing sound and animation do not start on top of this close.
void LevelStartDescriptionViewPresenter::OnCloseButton() {
    if (_pausedByNarrative) return;
    _closeDelay.Kill();
    ModalsViewPresenter::OnCloseButton();
}

void LevelStartDescriptionController::Setup(IContext& levelContext, std::shared_ptr<const Level> level,
                                            std::function<void()> onHidden) {
    _levelContext = &levelContext;
    _level = std::move(level);
    _onHidden = std::move(onHidden);
    _eventDispatcher = levelContext.Link<IEventDispatcher>();
    // Removing first keeps a single subscription when Setup runs again, so one reveal is not
    // handled twice.
    _eventDispatcher->RemoveListener(this, &LevelStartDescriptionController::OnTileRevealFinished);
    _eventDispatcher->AddListener(this, &LevelStartDescriptionController::OnTileRevealFinished);
}

void LevelStartDescriptionController::OnTileRevealFinished(const TileRevealFinishedEvent&) {
    System<Gestures>().uiCompatibility = true;
    // OnHide clears the context, so a reveal that ends after the card has gone shows no dialog
    // from here.
    if (_levelContext) _levelContext->Resolve<LevelNarrativeController>().Show(ShowMode::Immediate);
}

void LevelStartDescriptionController::OnShow() {
    if (!_level || !_levelContext) return HideModal();
    auto& narrative = _levelContext->Resolve<LevelNarrativeController>();
    bool waitForNarrative = false;
    // A level that has no dialog for its card keeps the one its start has set up, which the board's reveal shows.
    if (_level->Stage() == Stage::Good &&
        narrative.CanShowDialogFor(_level->LevelUid(), NarrativeDialogsPlaces::Info)) {
        // The narrative gets the view's close animation as its callback, and its answer tells
        // whether the card must wait for the dialog.
        waitForNarrative = narrative.Setup(_level->LevelUid(), NarrativeDialogsPlaces::Info,
                                           Bind(View.Get(), &LevelStartDescriptionViewPresenter::PlayCloseAnimation));
    } else if (_level->Stage() != Stage::Good) {
        narrative.CleanDialog();
    }
    View->Setup(*_levelContext, *_level, _levelContext->Resolve<GoalViewHelper>());
    View->SetupNarrative(waitForNarrative);
    View->DialogCalled.Remove(this, &LevelStartDescriptionController::ShowDialog);
    View->DialogCalled.Add(this, &LevelStartDescriptionController::ShowDialog);
    View->OnCloseClicked.Remove(this, &LevelStartDescriptionController::Closed);
    View->OnCloseClicked.Add(this, &LevelStartDescriptionController::Closed);
    View->OnOutroStartedEvent.Remove(this, &LevelStartDescriptionController::Closed);
    View->OnOutroStartedEvent.Add(this, &LevelStartDescriptionController::Closed);
}

void LevelStartDescriptionController::ShowDialog() {
    if (_levelContext) _levelContext->Resolve<LevelNarrativeController>().Show(ShowMode::Immediate);
}

// Once, whichever comes first: the close button or the outro.
void LevelStartDescriptionController::Closed() {
    HideModal();
    // The callback is taken out of the field before it runs, so a second signal finds it empty,
    // and a Setup made inside the callback is not overwritten afterwards.
    if (auto onHidden = std::exchange(_onHidden, {})) onHidden();
}

void LevelStartDescriptionController::OnHide() {
    View->DialogCalled.Remove(this, &LevelStartDescriptionController::ShowDialog);
    View->OnCloseClicked.Remove(this, &LevelStartDescriptionController::Closed);
    View->OnOutroStartedEvent.Remove(this, &LevelStartDescriptionController::Closed);
    // The shared hold on the level ends here; _onHidden is left alone, as Closed still has to run
    // it after HideModal.
    _level.reset();
    _levelContext = nullptr;
}

}  // namespace QFN
