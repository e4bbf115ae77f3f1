/*
 * Shows whether a piece of content is liked and how often, and lets the player toggle it. Setup
 * binds the widget to a content, Refresh reads the stored like back into the view, and Clear
 * unbinds it. A double tap on the optional second button clicks the like button, so both ways end
 * in OnLikeButton.
 */
#include "world/poi/ui/LikesWidget.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "util/NumberFormatExtension.h"
#include "world/poi/POIContent.h"
#include "world/poi/POILikesManager.h"

namespace QFN {
void LikesWidget::Describe(TypeBuilder<LikesWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_likeImage, _emptyLikeImage, _likesCountTmp, _likesButton);
    type.NeedsSounds({"LikeButtonPOI"});
}

void LikesWidget::InitByContext(IContext& context) {
    context.Inject(_likesManager);
    ReplaceOnClick(_likesButton.Get(), this, &LikesWidget::OnLikeButton);
}

void LikesWidget::Setup(const POIContentBase& content, Button* doubleTapLikeButton) {
    LazyInit();
    _contentUid = content.Uid();
    _entityUid = content.PoiEntityUid();
    // The former button is released first, or its taps would go on reaching this widget.
    if (_doubleTapLikeButton) _doubleTapLikeButton->onClick.Remove(this, &LikesWidget::OnDoubleTapLikeButton);
    _doubleTapLikeButton = doubleTapLikeButton;
    _doubleTapTimer = -1;
    Refresh();
}

void LikesWidget::Refresh() {
    if (_doubleTapLikeButton) ReplaceOnClick(_doubleTapLikeButton.Get(), this, &LikesWidget::OnDoubleTapLikeButton);
    const LikeInfo info = POILikesManager::ReadLikeInfoFromLocalStorage(_contentUid);
    _likesCountTmp->SetText(info.Count < 1 ? "--" : ToCurrency(info.Count));
    _likeImage->SetActive(info.Liked);
    _emptyLikeImage->SetActive(!info.Liked);
}

void LikesWidget::Clear() {
    if (_doubleTapLikeButton) _doubleTapLikeButton->onClick.Remove(this, &LikesWidget::OnDoubleTapLikeButton);
    _doubleTapLikeButton = nullptr;
    _contentUid.clear();
    _entityUid.clear();
    _likesCountTmp->SetText("");
    _likeImage->SetActive(false);
    _emptyLikeImage->SetActive(false);
}

void LikesWidget::OnLikeButton() {
    if (_contentUid.empty() || !_likesManager) return;
    const int count = _likesManager->Like(_contentUid);
    // The new state is the opposite of what is shown, so the two images must always be switched
    // together.
    const bool liked = !_likeImage->IsActive();
    _likeImage->SetActive(liked);
    _emptyLikeImage->SetActive(!liked);
    _likesCountTmp->SetText(ToCurrency(count));
    Analytics::LogEvent(DauInteractionsEvent("poi", "poi_like", _entityUid));
    AudioProxy::PlaySound("LikeButtonPOI");
}

void LikesWidget::OnDoubleTapLikeButton() {
    // A negative timer means no tap is pending. The first tap opens the window, a second one
    // within it likes, and a third starts over.
    if (_doubleTapTimer < 0) {
        _doubleTapTimer = POIConstants::DoubleTapTime;
        return;
    }
    _doubleTapTimer = -1;
    _likesButton->Click();
}

void LikesWidget::Update() {
    if (_doubleTapTimer <= 0) return;
    _doubleTapTimer -= Time::Delta();
    // Set to -1 because a timer resting at exactly 0 would still count as a pending tap.
    if (_doubleTapTimer <= 0) _doubleTapTimer = -1;
}

}  // namespace QFN
