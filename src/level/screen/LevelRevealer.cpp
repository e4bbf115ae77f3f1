#include "level/screen/LevelRevealer.h"

#include <algorithm>

#include "board/playback/Match3SimulationPlayer.h"
#include "board/render/IGridController.h"
#include "board/render/fx/FxRenderer.h"
#include "core/motion/UITargetRectTweener.h"
#include "engine/render/Drawable.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/GameController.h"
#include "level/HelpingHandsLevelController.h"
#include "level/IForceWinLosable.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void LevelRevealer::Describe(TypeBuilder<LevelRevealer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_tweeners, _readParts);
}

void LevelRevealer::AddObserver(ILevelRevealObserver* observer) {
    if (!observer) return;
    _observers.emplace_back(dynamic_cast<Object*>(observer), observer);
}

void LevelRevealer::Reveal(std::function<void()> onDone) {
    if (_tweeners.empty()) {
        if (onDone) onDone();
        return;
    }
    if (_tweeners.front()) _tweeners.front()->OnForthEnd(this, onDone ? std::move(onDone) : [] {});
    for (const auto& [life, observer] : std::vector(_observers))
        if (life) observer->OnLevelRevealStart();
    for (const auto& tweener : _tweeners)
        if (tweener) tweener->MoveForth();
}

void LevelRevealer::Hide(std::function<void()>) {
    for (const auto& tweener : _tweeners)
        if (tweener) tweener->MoveBack();
}

void LevelRevealer::HideInstant() {
    for (const auto& tweener : _tweeners) {
        if (!tweener) continue;
        tweener->Kill();
        tweener->MoveBackInstant();
    }
}

std::optional<Rect> LevelRevealer::RoomBetweenPanels() const {
    if (_tweeners.empty()) return std::nullopt;
    const Vec2 screen = Screen::Size();
    Vec2 low{0, 0}, high = screen;
    for (const auto& tweener : _tweeners) {
        if (!tweener || !tweener->GetNode().IsActiveInTree()) continue;
        const Rect bounds = Screen::BoundsOf(tweener->GetNode());
        // A panel as high as the screen is a column beside the board, as a wide window has them, which bounds the
        // room on its side. Else a panel that slides down into view stands at the top, and one that slides up at the
        // bottom.
        if (bounds.y <= 1 && bounds.Max().y >= screen.y - 1) {
            if (bounds.Center().x < screen.x / 2)
                low.x = std::max(low.x, bounds.Max().x);
            else
                high.x = std::min(high.x, bounds.x);
        } else if (tweener->tweenDirection == TweenDir::Down) {
            high.y = std::min(high.y, bounds.Min().y);
        } else if (tweener->tweenDirection == TweenDir::Up) {
            low.y = std::max(low.y, bounds.Max().y);
        }
    }
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return Rect::FromMinMax(low, high);
}

std::vector<Rect> LevelRevealer::ShownPanelParts() const {
    std::vector<Rect> parts;
    for (const Ref<Node>& part : _readParts) {
        if (part && part->IsActiveInTree() && DrawsAnything(*part)) parts.push_back(Screen::BoundsOf(*part));
    }
    return parts;
}

bool LevelRevealer::DrawsAnything(Node& part) {
    // A title that has no name to show hides its caption and its plate and keeps its node.
    return std::ranges::any_of(part.GetAllInChildren<Drawable>(), &Drawable::IsEnabled);
}

void LevelSkipper::Describe(TypeBuilder<LevelSkipper>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_skipButton, _skipTitle, _skipTitleText, OnSkipButton, OnShownButton);
    type.NeedsTexts({"WIN_RECORDING_KEY"});
}

void LevelSkipper::InitializeByContext(IContext& context) {
    _showTimer = -1;
    context.Inject(_fxRenderer, _gridController, _player, _gameController);
    _skipButton->onClick.RemoveAll(this);
    _skipButton->onClick.Add(this, &LevelSkipper::OnSkipButton);
    ShowTitle(false);
}

void LevelSkipper::Init(IForceWinLosable& levelController) {
    _levelController = &levelController;
    _levelControllerLife = dynamic_cast<Object*>(&levelController);
    ForbidToSkip();
    _updating = false;
    _skipped = false;
}

void LevelSkipper::SetButtonReceivesTaps(bool receives) {
    if (_skipButton) _skipButton->GetNode().SetActive(receives);
}

void LevelSkipper::ShowTitle(bool show) {
    if (_skipTitle) _skipTitle->SetActive(show);
}

void LevelSkipper::AllowToSkip() {
    SetButtonReceivesTaps(true);
    _updating = true;
}

void LevelSkipper::ForbidToSkip() {
    SetButtonReceivesTaps(false);
    ShowTitle(false);
    _showTimer = -1;
}

void LevelSkipper::BlockSkippingWithLocalizedText(const std::string& textId) {
    if (_skipBlocked) return;
    ShowTitle(false);
    if (_skipTitleText) _skipTitleText->SetTextId(textId);
    _skipBlocked = true;
}

void LevelSkipper::UnblockSkipping() {
    if (!_skipBlocked) return;
    ShowTitle(false);
    _skipBlocked = false;
}

void LevelSkipper::OnSkipButton() {
    if (_skipBlocked) return ShowTitle(true);
    SetButtonReceivesTaps(false);
    ShowTitle(false);
    _showTimer = -1;

    _gridController->OnSkip();
    _fxRenderer->Complete();
    if (_levelController && _levelControllerLife) {
        if (auto* helpingHands = dynamic_cast<HelpingHandsLevelController*>(_levelController))
            helpingHands->SkipToNarrative();
        else
            _levelController->ForceWin();
    }
    ForbidToSkip();
    _skipped = true;
}

void LevelSkipper::OnShownButton() {
    if (!_gameController || !_gameController->GameEnded() || !_gameController->HasWon()) return;
    _skipButton->onClick.RemoveAll(this);
    _skipButton->onClick.Add(this, &LevelSkipper::OnSkipButton);
    ShowTitle(true);
    _showTimer = KeepShownDuration;
    _updating = true;
}

void LevelSkipper::Update() {
    if (!_updating || _showTimer < 0) return;
    _showTimer -= Time::Delta();
    if (_showTimer > 0) return;
    _skipButton->onClick.RemoveAll(this);
    _skipButton->onClick.Add(this, &LevelSkipper::OnShownButton);
    ShowTitle(false);
    _showTimer = -1;
}

}  // namespace QFN
