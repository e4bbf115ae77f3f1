/*
 * Builds the rows of the mascot's pop-up and shows them in a recycling scroll list. The two
 * GetScrollItems overloads turn steal data into row models; the scroll view pairs each model with
 * the row template it names, and fills a row when the scroll list spawns it. Victim rows report
 * taps back through the view and can open a speech bubble about their lock, while news rows just
 * display. Refresh attaches the handlers to the scroll list and Clear detaches them, so rows are
 * filled between those two calls.
 */
#include "social/mascot/VaduSocialList.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "social/stealing/SocialUserInfoView.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/list/LoopScroll.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

// For the error logs: gives the model's actual derived type, as the base is polymorphic. The null
// check matters because typeid on a dereferenced null pointer throws std::bad_typeid.
std::string TypeNameOf(const VaduScrollItemViewModel* model) { return model ? typeid(*model).name() : "nothing"; }

using VictimModel = VictimSelectionItemViewModel;

std::shared_ptr<VictimModel> Victim(const SocialUserInfo& info, VaduVictimItemType type) {
    auto model = std::make_shared<VictimModel>();
    model->SocialUserInfo = info;
    model->Type = type;
    return model;
}

// The rows' detail and time texts are optional in Describe, so a template may lack them.
void SetIfPresent(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// Builds the rows of a tab. Revenge puts the random players first and the revenges after them: 2
// random players and 3 revenges give 5 rows, with the revenges at indices 2 to 4. A mode other
// than the two tabs gives an empty list.
std::vector<std::shared_ptr<VaduScrollItemViewModel>> VaduScrollItemViewModel::GetScrollItems(
    VaduSocialMode mode, const PreparedStealData& stealData, const ITimeController& timeManager) {
    std::vector<std::shared_ptr<VaduScrollItemViewModel>> items;
    switch (mode) {
        case VaduSocialMode::Revenge: {
            for (const QFN::SocialUserInfo& info : stealData.GetRandomInfos())
                items.push_back(Victim(info, VaduVictimItemType::Random));
            // Taken once, so the ages of all revenge rows are measured from the same moment.
            const auto now = static_cast<int64_t>(timeManager.CurrentTimeStamp());
            for (const QFN::SocialUserInfo& info : stealData.GetRevengeInfos()) {
                auto model = Victim(info, VaduVictimItemType::Revenge);
                model->TimestampText = stealData.GetStolenFromMeAgoTime(info.Uid, now);
                model->DetailsText = stealData.GetStolenFromMeAmount(info.Uid);
                items.push_back(std::move(model));
            }
            break;
        }
        case VaduSocialMode::Friends:
            for (const QFN::SocialUserInfo& info : stealData.GetFriendInfos()) {
                auto model = Victim(info, VaduVictimItemType::Friend);
                model->DetailsText = stealData.GetLastSeenStatusText(info.Uid, timeManager);
                // The last-attacked check comes first and wins: a friend who is both last attacked
                // and locked gets LastAttacked, and with it that state's explanation in the
                // bubble.
                model->LockState = stealData.IsLastAttacked(info.Uid)   ? VaduVictimLockState::LastAttacked
                                   : stealData.IsLockedFriend(info.Uid) ? VaduVictimLockState::LockedFriend
                                                                        : VaduVictimLockState::None;
                items.push_back(std::move(model));
            }
            break;
        default: break;
    }
    return items;
}

// Makes one row for each steal, in the order received, so a thief who struck twice appears twice.
// Null gives an empty list, which the pop-up shows as its empty state.
std::vector<std::shared_ptr<VaduScrollItemViewModel>> VaduScrollItemViewModel::GetScrollItems(
    const RPC::Stealing::FetchRecentSteals* recentSteals, const ILocalizationManager& localization, int64_t nowUtc) {
    std::vector<std::shared_ptr<VaduScrollItemViewModel>> items;
    if (!recentSteals) return items;
    for (const RPC::Stealing::StealDto& steal : recentSteals->StealEvents) {
        auto model = std::make_shared<MischiefNewsItemViewModel>();
        model->SocialUserInfo.Uid = steal.ThiefUid;
        model->SocialUserInfo.Name = steal.ThiefName;
        model->SocialUserInfo.Avatar = steal.ThiefAvatar;
        model->SocialUserInfo.Country = steal.ThiefCountry;
        model->TimestampText = StealDtoExtensions::GetAgoTimeString(steal, localization, nowUtc);
        model->DetailsText = FirstCharToLower(StealDtoExtensions::GetStolenAmountString(steal, localization));
        items.push_back(std::move(model));
    }
    return items;
}

// The rows.

void VaduScrollItemViewVictim::Describe(TypeBuilder<VaduScrollItemViewVictim>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(_selectButton, _lockedButton, _infoButton, _socialUserInfoView, _detailsText, _timestampText);
    type.Optional({"_detailsText", "_timestampText", "_infoButton", "_lockedButton"});
}

// Fills a row for a player. The row may have shown somebody else before, so the texts, buttons and
// click handlers are all set anew. The model must not be null; the row shares ownership of it, as
// the info button needs it later.
void VaduScrollItemViewVictim::Setup(std::shared_ptr<const VictimSelectionItemViewModel> victimItem,
                                     SpeechBubbleCallback callback) {
    _speechBubbleCallback = std::move(callback);
    _victimItem = std::move(victimItem);
    _uid = _victimItem->Uid();
    _socialUserInfoView->Setup(_victimItem->GetInfo());
    // Reads _uid at the time of the tap, so a reused row reports the player it shows now.
    ReplaceOnClick(_selectButton, this, [this] { OnSelected(_uid); });
    SetIfPresent(_detailsText, _victimItem->DetailsText);
    SetIfPresent(_timestampText, _victimItem->TimestampText);
    // A locked row swaps the select button for the locked one, so it can't be chosen. In a
    // template without a locked button the select button is still hidden.
    const bool locked = _victimItem->LockState != VaduVictimLockState::None;
    if (_lockedButton) _lockedButton->SetActive(locked);
    _selectButton->GetNode().SetActive(!locked);
    if (_infoButton) {
        // The position is taken at the tap and not in Setup, because scrolling moves the row in
        // between.
        ReplaceOnClick(_infoButton, this, [this] {
            if (_speechBubbleCallback && _victimItem)
                _speechBubbleCallback(_victimItem->LockState, _infoButton->GetNode().WorldPosition());
        });
    }
}

void VaduScrollItemViewVictim::OnRelease() {
    // A released row no longer stands for a player until Setup gives it a new one.
    _uid.clear();
    LoopScrollListItem::OnRelease();
}

void VaduScrollItemViewNews::Describe(TypeBuilder<VaduScrollItemViewNews>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(_socialUserInfoView, _detailsText, _timestampText);
    type.Optional({"_detailsText", "_timestampText"});
}

void VaduScrollItemViewNews::Setup(const MischiefNewsItemViewModel& newsItem) {
    _socialUserInfoView->Setup(newsItem.GetInfo());
    SetIfPresent(_detailsText, newsItem.DetailsText);
    SetIfPresent(_timestampText, newsItem.TimestampText);
}

// The list.

void VaduSocialScrollView::Describe(TypeBuilder<VaduSocialScrollView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(LastAttackedLockInfo, LockedFriendLockInfo, _templates, _loopScrollRect, _genericSpeechBubble);
}

// Removes the handlers in either case and adds them back on true. Refresh can therefore call it
// again and again without a row being set up twice for one spawn.
void VaduSocialScrollView::Subscribe(bool subscribe) {
    _loopScrollRect->onItemSpawnedEvent.Remove(this, &VaduSocialScrollView::OnItemSpawned);
    _loopScrollRect->onItemReleasedEvent.Remove(this, &VaduSocialScrollView::OnItemReleased);
    _loopScrollRect->onDragStarted.Remove(this, &VaduSocialScrollView::OnDragStarted);
    if (!subscribe) return;
    _loopScrollRect->onItemSpawnedEvent.Add(this, &VaduSocialScrollView::OnItemSpawned);
    _loopScrollRect->onItemReleasedEvent.Add(this, &VaduSocialScrollView::OnItemReleased);
    _loopScrollRect->onDragStarted.Add(this, &VaduSocialScrollView::OnDragStarted);
}

// Replaces the whole list. The handlers are attached before the visible rows are rebuilt, since
// OnItemSpawned is what fills them, and the old rows and models go before the new ones are added.
void VaduSocialScrollView::Refresh(std::vector<std::shared_ptr<VaduScrollItemViewModel>> items) {
    _itemsList = std::move(items);
    Subscribe(true);
    _loopScrollRect->ClearAllVisibleListItems();
    _loopScrollRect->contentModel.clear();
    for (const auto& item : _itemsList) {
        const int index = item->TemplateIndex();
        // With 2 templates the indices 0 and 1 are valid, while -1 or 2 is logged and gets an
        // empty prefab. The entry is added all the same, so contentModel keeps the same length and
        // order as _itemsList.
        if (index < 0 || index >= static_cast<int>(_templates.size())) {
            BDebug::LogError(LogCat::Social, "Template index {} is outside the {} row templates", index,
                             _templates.size());
            _loopScrollRect->contentModel.push_back({item, Prefab()});
            continue;
        }
        _loopScrollRect->contentModel.push_back({item, Prefab(_templates[static_cast<size_t>(index)])});
    }
    _loopScrollRect->ReinitializeVisibleListItems();
    _loopScrollRect->RefreshVisibleListItemsAndLayout();
}

void VaduSocialScrollView::OnItemSpawned(LoopScrollListItem& item, const std::any& model, int) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type. Refresh must therefore store pointers to the base model; a shared_ptr to a
    // derived one would not be recognized here.
    const auto* row = std::any_cast<std::shared_ptr<VaduScrollItemViewModel>>(&model);
    const std::shared_ptr<VaduScrollItemViewModel> entry = row ? *row : nullptr;
    // The row's own type decides which model it needs. A model that does not fit, or none, is
    // logged and the row is left as it was.
    if (auto* victim = dynamic_cast<VaduScrollItemViewVictim*>(&item)) {
        const auto victimModel = std::dynamic_pointer_cast<VictimSelectionItemViewModel>(entry);
        if (!victimModel) {
            BDebug::LogError(LogCat::Social, "Trying to initialize VaduScrollItemViewVictim with {}",
                             TypeNameOf(entry.get()));
            return;
        }
        victim->Setup(victimModel, Bind(this, &VaduSocialScrollView::ShowSpeechBubbleHandler));
        // Remove before Add, so a row that spawns again does not report one tap several times.
        victim->OnSelected.Remove(this, &VaduSocialScrollView::OnSelected);
        victim->OnSelected.Add(this, &VaduSocialScrollView::OnSelected);
    } else if (auto* news = dynamic_cast<VaduScrollItemViewNews*>(&item)) {
        const auto* newsModel = dynamic_cast<const MischiefNewsItemViewModel*>(entry.get());
        if (!newsModel) {
            BDebug::LogError(LogCat::Social, "Trying to initialize VaduScrollItemViewNews with {}",
                             TypeNameOf(entry.get()));
            return;
        }
        news->Setup(*newsModel);
    } else {
        BDebug::LogError(LogCat::Social, "Failed to init item of type {}", typeid(item).name());
    }
}

// Cuts the link made in OnItemSpawned, so a row out of use can't choose a victim. News rows were
// never linked and need nothing; an unknown row type is logged.
void VaduSocialScrollView::OnItemReleased(LoopScrollListItem& item) {
    if (auto* victim = dynamic_cast<VaduScrollItemViewVictim*>(&item)) {
        victim->OnSelected.Remove(this, &VaduSocialScrollView::OnSelected);
    } else if (!dynamic_cast<VaduScrollItemViewNews*>(&item)) {
        BDebug::LogError(LogCat::Social, "Failed to release item of type {}", typeid(item).name());
    }
}

void VaduSocialScrollView::ShowSpeechBubbleHandler(VaduVictimLockState lockState, Vec3 position) {
    // LastAttacked has its own text; the other states share the locked-friend one.
    _genericSpeechBubble->ShowSpeechBubble(
        lockState == VaduVictimLockState::LastAttacked ? LastAttackedLockInfo : LockedFriendLockInfo, position);
}

// The bubble was given a fixed position and not the row, so it would stay behind while the rows
// move.
void VaduSocialScrollView::OnDragStarted() { _genericSpeechBubble->HideSpeechBubble(); }

// Empties the list. The visible rows are cleared while the handlers are still attached, so
// releases raised by that reach OnItemReleased and unlink the rows; unsubscribing first would
// leave those links in place.
void VaduSocialScrollView::Clear() {
    _loopScrollRect->contentModel.clear();
    _loopScrollRect->ClearAllVisibleListItems();
    _genericSpeechBubble->HideSpeechBubble();
    Subscribe(false);
    _itemsList.clear();
}

}  // namespace QFN
