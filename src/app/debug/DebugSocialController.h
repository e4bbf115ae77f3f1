#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "engine/scene/Template.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

class Button;
class Dropdown;
class InputField;
class InboxItem;
class InboxManager;
class IRPCService;
class LoopScroll;
class LoopScrollAnimaionController;
class Text;

/// One inbox entry of the social panel, with a button that deletes it here and on the server.
class DebugSocialInboxListItem : public LoopScrollListItem, public IScrollable {
public:
    static void Describe(TypeBuilder<DebugSocialInboxListItem>& type);

    void Init(const std::string& description, std::function<void()> onDeleteClick);
    void InitItem(int) override {}
    void UninitItem() override {}

    Ref<Text> Description;
    Ref<Button> Delete;
};

/// The debug screen's panel for the social layer: friend requests to any player id, remembered for quick selection,
/// the inbox, a test buddy gift, and the cool-down between requests for lives.
class DebugSocialController : public DebugPanelController {
public:
    static constexpr std::string_view StoredKey = "debug_stored_strings";
    static constexpr std::string_view Placeholder = "Quick select stored uid";
    static constexpr std::array<std::string_view, 2> PredefinedUids{"4c8e1f0a9b2d7e6c5f3a1b0d9e8c7f6a5b4c3d2e",
                                                                    "9a7b3c1d-5e2f-4a6b-8c0d-1e3f5a7b9c2d"};

    static void Describe(TypeBuilder<DebugSocialController>& type);

    void OnInit() override;
    /// None when nothing readable is stored.
    [[nodiscard]] static std::vector<std::string> StoredQuickUids();
    static void SetStoredQuickUids(const std::optional<std::vector<std::string>>& uids);
    void InitDropdown();
    void OnQuickDropdownSelect(int index);
    void SendFriendRequest();
    void InitInboxScroll();
    void OnNextScrollItemInit(LoopScrollListItem& row, const std::any& model, int index);
    void AskHelpCooldownSubmit(const std::string& text);
    void SendBuddyGiftHandler();

    [[nodiscard]] const std::vector<std::string>& DropdownItems() const { return _currentDropdownItems; }
    /// "Event=SendLife\nFrom=…\nName=…\nTimeCreated=…", one line for each.
    [[nodiscard]] static std::string DescribeInboxEntry(const InboxItem& entry);

private:
    void OnStart() override;
    /// Here, in the inbox and on the server.
    void DeleteInboxEntry(const std::shared_ptr<InboxItem>& entry);

    Ref<InputField> SendFriendUid, _askHelpCooldownInput;
    Ref<Button> SendButton, SendBuddyGiftButton;
    Ref<Dropdown> QuickSelectUidDropdown;
    Ref<LoopScroll> ScrollInbox;
    /// Slides a deleted row away.
    Ref<LoopScrollAnimaionController> ScrollInboxAnimation;
    Asset<Template> ScrollInboxListItem;
    IRPCService* _rpcService = nullptr;
    InboxManager* _inboxManager = nullptr;
    std::vector<std::string> _currentDropdownItems;
};

}  // namespace QFN
