#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Enum.h"
#include "engine/runtime/Asset.h"
#include "social/stealing/PreparedStealData.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

class Button;
class GenericSpeechBubble;
class LoopScroll;
class SocialUserInfoView;
class Template;
class Text;

QFN_ENUM(VaduSocialMode, int, Revenge, Friends, MischiefNews);
QFN_ENUM(VaduVictimItemType, int, Random, Revenge, Friend);
QFN_ENUM(VaduVictimLockState, int, None, LastAttacked, LockedFriend);

/// One row of the mascot's list: a player, and two texts beside it.
class VaduScrollItemViewModel {
public:
    virtual ~VaduScrollItemViewModel() = default;

    /// The rows of a tab (none for the news), from the steal data.
    [[nodiscard]] static std::vector<std::shared_ptr<VaduScrollItemViewModel>> GetScrollItems(
        VaduSocialMode mode, const PreparedStealData& stealData, const ITimeController& timeManager);
    /// The news of the steals by others, newest first as the reply has them.
    [[nodiscard]] static std::vector<std::shared_ptr<VaduScrollItemViewModel>> GetScrollItems(
        const RPC::Stealing::FetchRecentSteals* recentSteals, const ILocalizationManager& localization, int64_t nowUtc);

    [[nodiscard]] const std::string& Uid() const { return SocialUserInfo.Uid; }
    [[nodiscard]] const SocialUserInfo& GetInfo() const { return SocialUserInfo; }
    /// Which of the list's templates shows it.
    [[nodiscard]] virtual int TemplateIndex() const { return 0; }

    QFN::SocialUserInfo SocialUserInfo;
    std::string TimestampText;
    std::string DetailsText;
};

class VictimSelectionItemViewModel : public VaduScrollItemViewModel {
public:
    [[nodiscard]] int TemplateIndex() const override { return ToUnderlying(Type); }

    VaduVictimItemType Type = VaduVictimItemType::Random;
    VaduVictimLockState LockState = VaduVictimLockState::None;
};

class MischiefNewsItemViewModel : public VaduScrollItemViewModel {
public:
    static constexpr int NewsTemplateIndex = 3;
    [[nodiscard]] int TemplateIndex() const override { return NewsTemplateIndex; }
};

/// A player whom the mascot may rob, or a locked one with the reason behind its info button.
class VaduScrollItemViewVictim : public LoopScrollListItem {
public:
    using SpeechBubbleCallback = std::function<void(VaduVictimLockState, Vec3 position)>;

    static void Describe(TypeBuilder<VaduScrollItemViewVictim>& type);

    void Setup(std::shared_ptr<const VictimSelectionItemViewModel> victimItem, SpeechBubbleCallback callback);
    void OnRelease() override;

    Signal<const std::string&> OnSelected;

private:
    Ref<Button> _selectButton;
    Ref<Node> _lockedButton;
    Ref<Button> _infoButton;
    Ref<SocialUserInfoView> _socialUserInfoView;
    Ref<Text> _detailsText;
    Ref<Text> _timestampText;
    std::string _uid;
    SpeechBubbleCallback _speechBubbleCallback;
    std::shared_ptr<const VictimSelectionItemViewModel> _victimItem;
};

/// One steal by another player: the thief, how much and when.
class VaduScrollItemViewNews : public LoopScrollListItem {
public:
    static void Describe(TypeBuilder<VaduScrollItemViewNews>& type);

    void Setup(const MischiefNewsItemViewModel& newsItem);

private:
    Ref<SocialUserInfoView> _socialUserInfoView;
    Ref<Text> _detailsText;
    Ref<Text> _timestampText;
};

/// The mascot's scrolling list, over a virtualising list with one template for each kind of row.
class VaduSocialScrollView : public Component {
public:
    static void Describe(TypeBuilder<VaduSocialScrollView>& type);

    void Refresh(std::vector<std::shared_ptr<VaduScrollItemViewModel>> items);
    void Clear();
    [[nodiscard]] size_t Count() const { return _itemsList.size(); }

    Signal<const std::string&> OnTargetSelected;

    std::string LastAttackedLockInfo = "LAST_ATTACKED_LOCK_INFO";
    std::string LockedFriendLockInfo = "LOCKED_FRIEND_LOCK_INFO";

private:
    void OnItemSpawned(LoopScrollListItem& item, const std::any& model, int index);
    void OnItemReleased(LoopScrollListItem& item);
    void ShowSpeechBubbleHandler(VaduVictimLockState lockState, Vec3 position);
    void OnSelected(const std::string& uid) { OnTargetSelected(uid); }
    void OnDragStarted();
    void Subscribe(bool subscribe);

    std::vector<Asset<Template>> _templates;
    Ref<LoopScroll> _loopScrollRect;
    Ref<GenericSpeechBubble> _genericSpeechBubble;
    std::vector<std::shared_ptr<VaduScrollItemViewModel>> _itemsList;
};

}  // namespace QFN
