/*
 * Lays out a leaderboard as two rows of pooled cards around the player's own card, moves the rows
 * in, parts them and then lets the strip be dragged. Setup deals the cards to the left or right
 * holder, StartAnimate waits and calls MoveCards, and the end of the left row's motion turns
 * scrolling on. From then on LateUpdate copies the scroll offset to the cards on each frame. Every
 * running motion is kept in one list, so that Skip can stop them together, and Clear undoes all of
 * it before the next Setup.
 */
#include "social/cards/SocialCardsPanel.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "social/cards/ProfileCardWidget.h"

namespace QFN {
namespace {

/// How far off to the left the strip starts.
constexpr float RunUpInCards = 4;

}  // namespace

void SocialCardsPanel::Describe(TypeBuilder<SocialCardsPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_timeBeforeStartFriendsCardsMovement, _cardsListMoveTimeIntro, _cardsIntroEase, _cardsListMoveTimeOutro,
                _cardsListMoveOffsetOutro, _cardsOutroEase, _pauseBetweenIntroAndOutro);
    QFN_MEMBERS(_holdersRoomTransform, _leftCardHolder, _rightCardHolder, _ownProfileCard, _cardPrefab, _scrollRect);
    type.NeedsSounds({"SocialCardsMovementLoop"});
}

void SocialCardsPanel::Init(IContext& context) { context.Inject(_accountManager); }

// Cards are made inactive, so a pooled one stays unseen until Setup has filled it and switches it
// on.
ProfileCardWidget& SocialCardsPanel::CreateCard(Node& parent) const {
    return _cardPrefab->InstantiateInactive(&parent).Require<ProfileCardWidget>();
}

void SocialCardsPanel::PrewarmPool(int number) {
    while (std::ssize(_profileCardsPool) < number) _profileCardsPool.emplace_back(&CreateCard(*_leftCardHolder));
}

ProfileCardWidget& SocialCardsPanel::TakeCard() {
    // Makes a card only if the pool is empty, so the back() below has an element to return.
    PrewarmPool(1);
    _activeProfileCards.push_back(_profileCardsPool.back());
    _profileCardsPool.pop_back();
    return *_activeProfileCards.back();
}

void SocialCardsPanel::Setup(std::span<const LeaderboardItem> items, int ownScore) {
    // Must come before the flags are set: Clear calls Skip, which leaves _skipped true, and
    // StartAnimate would then stop after showing the own card.
    Clear();
    _skipped = false;
    _noItems = items.empty();
    _playSoundsFor = 0;
    if (_noItems)
        _ownProfileCard->Setup({.Avatar = FennecAvatarUrl, .Name = "Player", .Score = ownScore, .Rank = 1}, true,
                               ownScore);

    const std::string& ownUid = _accountManager->Profile().Uid();
    if (ownUid.empty()) BDebug::LogError(LogCat::Social, "[SocialCardsPanel] No uid for local player found");

    // The rows come in rank order, so those before the player's go left and those after it go
    // right. If he is third of five, two cards land on each side and _playSoundsFor ends at 2. If
    // he is not among the rows, all cards stay on the left and no movement sound is due.
    Node* holder = _leftCardHolder;
    for (const LeaderboardItem& item : items) {
        // Without a uid of his own the player is none of the rows, not a row that has no uid either.
        if (!ownUid.empty() && item.Uid == ownUid) {
            _ownProfileCard->Setup(item, true, ownScore);
            holder = _rightCardHolder;
            continue;
        }
        ProfileCardWidget& card = TakeCard();
        card.GetNode().SetParent(holder);
        // A card from the pool may already sit in this holder at another place; moving it to the
        // end keeps the row in rank order.
        card.GetNode().SetAsLastSibling();
        card.Setup(item, false, 0);
        card.SetActive(true);
        _playSoundsFor += holder == _rightCardHolder;
    }
}

void SocialCardsPanel::StartAnimate(std::function<void()> onCompleted) {
    _ownProfileCard->SetActive(true);
    // After a Skip the own card is shown, but nothing moves and onCompleted is not called.
    if (_skipped) return;
    if (!_noItems) {
        _tweens.push_back(
            Rx::Invoke(this, _timeBeforeStartFriendsCardsMovement, [this, onCompleted] { MoveCards(onCompleted); }));
        return;
    }
    // With no other cards there is nothing to wait for, so the outro starts and the callback runs
    // within this call.
    PlayOutros();
    if (onCompleted) onCompleted();
}

void SocialCardsPanel::MoveCards(std::function<void()> onCompleted) {
    _leftCardHolder->SetActive(true);
    _rightCardHolder->SetActive(true);
    // TweenHolder reads the holders' widths next, and these are fitted to the cards only once the
    // layout has run on the newly active rows.
    Layout::Flush();

    // One sound for each card on the right, spread over the intro: 4 cards in 5 seconds give one
    // every 1.25 seconds. The check also keeps the division from meeting a zero.
    if (_playSoundsFor > 0) {
        _tweens.push_back(Rx::InvokeSeries(this, _cardsListMoveTimeIntro / static_cast<float>(_playSoundsFor),
                                           _playSoundsFor, [] { AudioProxy::PlaySound("SocialCardsMovementLoop"); }));
    }
    _tweens.push_back(TweenHolder(*_rightCardHolder, 1, [] {}));
    // Both rows take equally long, so only this one carries the callbacks; on both, the outro and
    // onCompleted would run twice.
    _tweens.push_back(TweenHolder(*_leftCardHolder, -1, [this] { PlayOutros(); }).OnComplete(this, [this, onCompleted] {
        EnableScrolling();
        if (onCompleted) onCompleted();
    }));
}

Tween SocialCardsPanel::TweenHolder(Node& holder, float outroModifier, std::function<void()> introCallback) {
    const float cardWidth = _ownProfileCard->GetNode().Size().x;
    // Both rows start from the right row's width, so they travel in step. With cards 200 wide and
    // a right row of 600 the start is -600 - 4 * 200 = -1400. After the pause each row moves half
    // a card plus the gap away from the middle, 100 + 20 = 120, to the right for a modifier of 1
    // and to the left for -1.
    holder.SetX(-_rightCardHolder->Size().x - RunUpInCards * cardWidth);

    Tween motion = Tweens::Sequence(this);
    motion.Append(Tweens::MoveX(holder, 0, _cardsListMoveTimeIntro).SetEase(_cardsIntroEase))
        .AppendCallback(std::move(introCallback))
        .AppendInterval(_pauseBetweenIntroAndOutro)
        .Append(
            Tweens::MoveX(holder, (cardWidth / 2 + _cardsListMoveOffsetOutro) * outroModifier, _cardsListMoveTimeOutro)
                .SetEase(_cardsOutroEase));
    return motion;
}

void SocialCardsPanel::PlayOutros() {
    _ownProfileCard->SetAnimatorTrigger("Outro");
    for (ProfileCardWidget* card : _activeProfileCards) card->SetAnimatorTrigger("Outro");
}

void SocialCardsPanel::EnableScrolling() {
    // With a view as wide as one card, each end of the strip can be brought to the middle.
    const float ownWidth = _ownProfileCard->GetNode().Size().x;
    const float left = _leftCardHolder->Size().x;
    const float right = _rightCardHolder->Size().x;
    _scrollRect->Viewport().SetWidth(ownWidth);
    // For an own card of 200, a gap of 20 and rows of 400 and 600 the content is 1240 wide. In a
    // view of 200 that leaves 1040 of travel, which is the distance between the middles of the two
    // outermost cards.
    _scrollRect->content->SetWidth(ownWidth + 2 * _cardsListMoveOffsetOutro + left + right);
    // Rows of unequal width put the own card off the strip's middle, here by (600 - 400) / 2 =
    // 100. The value is kept as the zero point from which LateUpdate measures.
    _scrollRect->content->SetX(_contentInitialPosX = (right - left) / 2);
    _scrollRect->SetEnabled(true);
}

void SocialCardsPanel::LateUpdate() {
    // Until scrolling is on, the tweens alone place the rows, and the own card stays where Clear
    // put it.
    if (!_scrollRect->IsEnabled()) return;
    const float offset = _scrollRect->content->Position().x - _contentInitialPosX;
    _ownProfileCard->GetNode().SetX(offset);
    _holdersRoomTransform->SetX(offset);
}

void SocialCardsPanel::Skip() {
    _skipped = true;
    // The list is emptied before the walk, so no finished or killed tween is left in it for the
    // next round.
    for (const Tween& tween : std::exchange(_tweens, {})) tween.Kill();
}

void SocialCardsPanel::Clear() {
    // The motions must end first, or a tween still running would move the holders again after they
    // are reset below.
    Skip();
    for (ProfileCardWidget* card : std::exchange(_activeProfileCards, {})) {
        card->Clear();
        card->GetNode().SetParent(_leftCardHolder);
        card->SetActive(false);
        _profileCardsPool.emplace_back(card);
    }
    _ownProfileCard->SetActive(false);
    _ownProfileCard->Clear();
    _ownProfileCard->GetNode().SetX(0);
    // A holder's height is its template's: its width is what its row fits to the cards.
    for (Node* holder : {_leftCardHolder.Get(), _rightCardHolder.Get()}) {
        holder->SetPosition({0, 0});
        // The width of the former row must not remain, since the start position and the scroll
        // range are both computed from it.
        holder->SetWidth(0);
        holder->SetActive(false);
    }
    _scrollRect->StopMovement();
    _scrollRect->SetEnabled(false);
    _holdersRoomTransform->SetX(0);
    _scrollRect->content->SetWidth(_scrollRect->Viewport().Size().x);
    _scrollRect->SetHorizontalFraction(0);
    _contentInitialPosX = 0;
}

}  // namespace QFN
