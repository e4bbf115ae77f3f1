#pragma once

#include <functional>
#include <span>

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Template.h"
#include "social/ranks/LeaderboardItem.h"

namespace QFN {

class ProfileCardWidget;
class ScrollView;

/// A level's leaderboard as a strip of cards: the others stream past the player's own and part to take it in, and then
/// the strip can be scrolled. The template `SocialCardsPanel` has one.
class SocialCardsPanel : public Component {
public:
    static constexpr auto FennecAvatarUrl = "avatar_fennec";

    static void Describe(TypeBuilder<SocialCardsPanel>& type);

    void Init(IContext& context);
    void PrewarmPool(int number);

    /// In the order of rank. Without any, the player stands alone.
    void Setup(std::span<const LeaderboardItem> items, int ownScore);
    /// The callback runs when the cards have come to rest, unless that is skipped.
    void StartAnimate(std::function<void()> onCompleted);
    /// Leaves the cards where they are.
    void Skip();
    void Clear();

private:
    void LateUpdate() override;

    [[nodiscard]] ProfileCardWidget& CreateCard(Node& parent) const;
    [[nodiscard]] ProfileCardWidget& TakeCard();
    void MoveCards(std::function<void()> onCompleted);
    [[nodiscard]] Tween TweenHolder(Node& holder, float outroModifier, std::function<void()> introCallback);
    void PlayOutros();
    void EnableScrolling();

    float _timeBeforeStartFriendsCardsMovement = 2;
    float _cardsListMoveTimeIntro = 5;
    Ease _cardsIntroEase = Ease::OutCubic;
    float _cardsListMoveTimeOutro = 2;
    /// The gap on each side of the player's card.
    float _cardsListMoveOffsetOutro = 20;
    Ease _cardsOutroEase = Ease::OutCubic;
    float _pauseBetweenIntroAndOutro = 1;

    Ref<Node> _holdersRoomTransform;
    /// For the players who rank above, and below. Their pivots are on the sides that face each other.
    Ref<Node> _leftCardHolder, _rightCardHolder;
    Ref<ProfileCardWidget> _ownProfileCard;
    Asset<Template> _cardPrefab;
    /// Its content is empty, and only measures how far the cards may go.
    Ref<ScrollView> _scrollRect;

    std::vector<Ref<ProfileCardWidget>> _profileCardsPool, _activeProfileCards;
    std::vector<Tween> _tweens;
    float _contentInitialPosX = 0;
    int _playSoundsFor = 0;
    bool _noItems = false;
    bool _skipped = false;
    Service<IAccountManager> _accountManager;
};

}  // namespace QFN
