/*
 * Lets a developer exercise the social features from one panel. OnInit fetches the services, then
 * builds the dropdown of player ids and the inbox list, which depends on the inbox manager.
 * Sending a friend request also remembers a new id, both in the dropdown and in the settings,
 * where the next InitDropdown finds it. Deleting an inbox row goes through the local inbox, the
 * list's animation and finally a request to the server.
 */
#include "app/debug/DebugSocialController.h"

#include <charconv>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "app/debug/DebugScreenController.h"
#include "base/Data.h"
#include "base/Log.h"
#include "core/context/IContext.h"
#include "core/device/MultiDevice.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "net/json/IRPCService.h"
#include "net/json/RPCFactory.h"
#include "platform/links/FirebaseManager.h"
#include "social/inbox/InboxManager.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/teams/SocialManager.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"

namespace QFN {

void DebugSocialInboxListItem::Describe(TypeBuilder<DebugSocialInboxListItem>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(Description, Delete);
}

void DebugSocialInboxListItem::Init(const std::string& description, std::function<void()> onDeleteClick) {
    Description->SetText(description);
    // Replaces the listener instead of adding one, so a reused row deletes the entry it shows now
    // and not those it showed before.
    ReplaceOnClick(Delete, this, [onDeleteClick] {
        if (onDeleteClick) onDeleteClick();
    });
}

void DebugSocialController::Describe(TypeBuilder<DebugSocialController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(SendFriendUid, _askHelpCooldownInput, SendButton, SendBuddyGiftButton, QuickSelectUidDropdown,
                ScrollInbox, ScrollInboxAnimation, ScrollInboxListItem);
}

void DebugSocialController::OnStart() {
    ReplaceOnClick(SendButton, this, &DebugSocialController::SendFriendRequest);
    ReplaceOnClick(SendBuddyGiftButton, this, &DebugSocialController::SendBuddyGiftHandler);
}

void DebugSocialController::OnInit() {
    // Both services must be set before InitInboxScroll, which reads the inbox through
    // _inboxManager.
    _rpcService = &Screen().Context().Resolve<IRPCService>();
    _inboxManager = &Screen().Context().Resolve<InboxManager>();
    InitDropdown();
    InitInboxScroll();
    _askHelpCooldownInput->SetTextSilently(std::to_string(SocialManager::AskForLivesCooldownPeriod));
    // Clearing first keeps one submit handler when OnInit runs again.
    _askHelpCooldownInput->onSubmit.Clear();
    _askHelpCooldownInput->onSubmit.Add(this, &DebugSocialController::AskHelpCooldownSubmit);
}

// Expects a JSON map such as {"Uids": ["a", "b"]}. Unreadable text, another shape or a missing
// list gives an empty result, and list elements that are not strings are skipped.
std::vector<std::string> DebugSocialController::StoredQuickUids() {
    std::vector<std::string> uids;
    const std::optional<Data> stored = Data::FromJson(System<Settings>().GetString(StoredKey));
    if (!stored || !stored->IsMap()) return uids;
    const Data* list = stored->Find("Uids");
    if (!list || !list->IsList()) return uids;
    for (const Data& uid : list->AsList())
        if (uid.IsString()) uids.push_back(uid.AsString());
    return uids;
}

// No value leaves the stored ids untouched, whereas an empty vector overwrites them with an empty
// list.
void DebugSocialController::SetStoredQuickUids(const std::optional<std::vector<std::string>>& uids) {
    if (!uids) return;
    Data::List list;
    for (const std::string& uid : *uids) list.emplace_back(uid);
    System<Settings>().SetString(StoredKey, Data(Data::Map{{"Uids", Data(std::move(list))}}).ToJson());
}

// Builds the options in a fixed order: placeholder, predefined ids, stored ids. An id already in
// the list is skipped, so a stored copy of a predefined id appears once, at the predefined place.
void DebugSocialController::InitDropdown() {
    _currentDropdownItems = {std::string(Placeholder)};
    std::vector<std::string> candidates(PredefinedUids.begin(), PredefinedUids.end());
    for (std::string& uid : StoredQuickUids()) candidates.push_back(std::move(uid));
    for (std::string& uid : candidates)
        if (std::ranges::find(_currentDropdownItems, uid) == _currentDropdownItems.end())
            _currentDropdownItems.push_back(std::move(uid));
    // The handler is off while the options change and returns afterwards, so rebuilding the
    // dropdown does not overwrite the id typed into SendFriendUid.
    QuickSelectUidDropdown->onValueChanged.Clear();
    QuickSelectUidDropdown->SetOptions(_currentDropdownItems);
    QuickSelectUidDropdown->SetValueSilently(0);
    QuickSelectUidDropdown->onValueChanged.Add(this, &DebugSocialController::OnQuickDropdownSelect);
}

void DebugSocialController::OnQuickDropdownSelect(int index) {
    // Index 0 is the placeholder and fills in nothing. The other indices address
    // _currentDropdownItems directly, so that vector must keep the same order as the dropdown's
    // options.
    if (index > 0 && index < std::ssize(_currentDropdownItems)) SendFriendUid->SetText(_currentDropdownItems[index]);
}

void DebugSocialController::SendFriendRequest() {
    const std::string uid = SendFriendUid->GetText();
    IAccountManager* account = Screen().accountManager;
    // Ignores an empty id and the player's own; without an account manager the second test is
    // skipped.
    if (uid.empty() || (account && uid == account->Profile().Uid())) return;
    _rpcService->AddRequest(RPCFactory::AddFriendRequest(uid));
    _rpcService->ExecuteRequests();
    // The request has already gone out; a known id only skips the remembering below.
    if (std::ranges::find(_currentDropdownItems, uid) != _currentDropdownItems.end()) return;
    _currentDropdownItems.push_back(uid);
    QuickSelectUidDropdown->SetOptions(_currentDropdownItems);
    // Read again from the settings, because the dropdown's vector also holds the placeholder and
    // the predefined ids, which are not to be stored.
    std::vector<std::string> stored = StoredQuickUids();
    if (std::ranges::find(stored, uid) == stored.end()) {
        stored.push_back(uid);
        SetStoredQuickUids(stored);
    }
}

void DebugSocialController::InitInboxScroll() {
    // The handler stays off while the model is rebuilt and is back before the rows are
    // reinitialised, so that the new rows get their text and delete action.
    ScrollInbox->onItemSpawnedEvent.Remove(this, &DebugSocialController::OnNextScrollItemInit);
    ScrollInbox->ClearAllVisibleListItems();
    ScrollInbox->contentModel.clear();
    // Each entry is stored as InboxManager::Entry itself, since the any_cast in
    // OnNextScrollItemInit and DeleteInboxEntry matches that exact type.
    for (const InboxManager::Entry& entry : _inboxManager->GetInbox())
        ScrollInbox->contentModel.push_back({entry, ScrollInboxListItem});
    ScrollInbox->onItemSpawnedEvent.Add(this, &DebugSocialController::OnNextScrollItemInit);
    ScrollInbox->ReinitializeVisibleListItems();
    ScrollInbox->RefreshVisibleListItemsAndLayout();
}

// An entry without event data still gets its four lines, with an empty sender and name and a
// creation time of 0.
std::string DebugSocialController::DescribeInboxEntry(const InboxItem& entry) {
    const PlayerComEventBase* event = entry.EventData().get();
    return fmt::format("Event={}\nFrom={}\nName={}\nTimeCreated={}", entry.UserAction(),
                       event ? event->FromPlayerId : "", event ? event->FromName : "",
                       event ? event->CreationTimestamp : 0);
}

void DebugSocialController::OnNextScrollItemInit(LoopScrollListItem& row, const std::any& model, int) {
    auto* item = dynamic_cast<DebugSocialInboxListItem*>(&row);
    const auto* entry = std::any_cast<InboxManager::Entry>(&model);
    // Skips a row of another class, a model of another type and an empty entry. The delete action
    // below holds a weak pointer, so a row does not keep its entry alive; once the entry is gone,
    // DeleteInboxEntry receives null.
    if (!item || !entry || !*entry) return;
    // The entry, not the index: rows above it may have gone since.
    item->Init(DescribeInboxEntry(**entry),
               [this, weak = std::weak_ptr<InboxItem>(*entry)] { DeleteInboxEntry(weak.lock()); });
}

void DebugSocialController::DeleteInboxEntry(const std::shared_ptr<InboxItem>& entry) {
    const auto& model = ScrollInbox->contentModel;
    // Finds the row by the identity of the entry, not by its contents, so two entries that read
    // alike stay distinct.
    const auto shown = std::ranges::find_if(model, [&](const ListItemData& data) {
        const auto* held = std::any_cast<InboxManager::Entry>(&data.model);
        return held && *held == entry;
    });
    if (!entry || shown == model.end()) return;
    // Out of every list of the inbox, so that no other view offers what the server no longer holds.
    _inboxManager->RemoveEvent(*entry);
    const int index = static_cast<int>(shown - model.begin());
    ScrollInboxAnimation->AnimatedRemoveItem(index);
    // The caller's shared pointer keeps the entry alive until this method returns, so its event
    // can still be read after the inbox has dropped it. Without an event there is nothing to name
    // to the server, and the removal stays local.
    const PlayerComEventBase* event = entry->EventData().get();
    if (!event) return;
    // The id joins the user, the mailbox, the event type and the sender: user 7 and a Gift event
    // from player 9 give "7:", the mailbox name, then ".Gift.9".
    _rpcService->AddRequest(
        RPCFactory::RemoveEvents({fmt::format("{}:{}.{}.{}", MultiDevice::GetUserId(), PlayerComEventsManager::Mailbox,
                                              event->EventType(), event->FromPlayerId)}));
    _rpcService->ExecuteRequests();
}

void DebugSocialController::AskHelpCooldownSubmit(const std::string& text) {
    int seconds = 0;
    // The whole text must be a number: "30" passes, while "30s", an empty text or a number too
    // large for int is refused and the cool-down stays as it was.
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Log::Error("Couldn't parse to number: {}", text);
        return;
    }
    if (seconds < 1) {
        Log::Error("Cooldown should be at least 1 second, attempt to set: {}", seconds);
        return;
    }
    // This is a static value of SocialManager, so it applies beyond this panel, and the next
    // OnInit shows it in the input field.
    SocialManager::AskForLivesCooldownPeriod = seconds;
    Log::Error("Cooldown updated successfully to: {}", seconds);
}

void DebugSocialController::SendBuddyGiftHandler() {
    auto* links = Screen().Context().TryResolve<FirebaseManager>().Get();
    IAccountManager* account = Screen().accountManager;
    if (!links || !account) return;
    const TamSprigProfile& me = account->Profile();
    // The current time, cut to a whole number, is the first argument. The callback captures
    // nothing of the panel, so it can run after the panel has closed.
    links->ShareBuddyGiftLink(std::to_string(static_cast<int64_t>(Time::UnixNow())), "tipjar_big", "Test send title",
                              "Test send message", me.Name(), me.Avatar(), me.Country(), [](bool shared) {
                                  Log::Info("The buddy gift's link was {}", shared ? "shared" : "not shared");
                              });
}

}  // namespace QFN
