/*
 * Fills one leaderboard card and hangs a crown on it for ranks one to three. Setup can run again
 * on a reused card, as it drops the former crown before it adds a new one. Two things outlive a
 * call, the crown's node and the timer of its sound, and RemoveCrown ends both for Setup and Clear
 * alike.
 */
#include "social/cards/ProfileCardWidget.h"

#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "util/NumberFormatExtension.h"

namespace QFN {
namespace {

constexpr float CrownSoundDelay = 2;

}  // namespace

void CrownUIController::Describe(TypeBuilder<CrownUIController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_crownSprites, _crownImages);
}

void CrownUIController::Setup(int rank) {
    SetActive(ProfileCardWidget::IsCrownable(rank));
    if (!ProfileCardWidget::IsCrownable(rank)) return;
    // Ranks count from one and sprites from zero, so rank 3 takes sprite 2; the return above keeps
    // the index in range.
    for (Image* image : _crownImages) image->sprite = _crownSprites[rank - 1];
}

void ProfileCardWidget::Describe(TypeBuilder<ProfileCardWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_asyncAvatar, _placeText, _nameText, _scoreText, _animator, _holderTransform, _crownPrefab);
    type.NeedsTriggers("_animator", {"Outro"});
    type.NeedsSounds({"CrownDropLevelSuccess"});
}

void ProfileCardWidget::Setup(const LeaderboardItem& leaderboardItem, bool isOwn, int ownScore) {
    if (!_asyncAvatar) return BDebug::LogError(LogCat::Match3, "_avatarImage is not alive");
    _asyncAvatar->Setup(AvatarInfo(leaderboardItem));
    _placeText->SetText(std::to_string(leaderboardItem.Rank));
    _nameText->SetText(leaderboardItem.Name);
    // An ownScore below 1 counts as none: with 0 the own card shows the row's score, with 900 it
    // shows 900 even if the row says 1200.
    _scoreText->SetText(ToCurrency(isOwn && ownScore >= 1 ? ownScore : leaderboardItem.Score));

    RemoveCrown();
    if (IsCrownable(leaderboardItem.Rank)) SpawnCrown(leaderboardItem.Rank, isOwn);
}

void ProfileCardWidget::SpawnCrown(int rank, bool isOwn) {
    _crownGo = &_crownPrefab->Instantiate(_holderTransform);
    _crownGo->Require<CrownUIController>().Setup(rank);
    if (isOwn)
        _spawnCrownTween = Rx::Invoke(this, CrownSoundDelay, [] { AudioProxy::PlaySound("CrownDropLevelSuccess"); });
}

void ProfileCardWidget::RemoveCrown() {
    if (_crownGo) _crownGo->Destroy();
    // Otherwise a card cleared within the two seconds would still play the sound of a crown that
    // is gone.
    _spawnCrownTween.Kill();
}

void ProfileCardWidget::Clear() {
    RemoveCrown();
    _animator->Rebind();
}

void ProfileCardWidget::SetAnimatorTrigger(std::string_view trigger) { _animator->SetTrigger(trigger); }

}  // namespace QFN
