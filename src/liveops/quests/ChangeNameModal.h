// The pop-up where the player picks a display name and an avatar.
#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class AsyncAvatar;
class AsyncImage;
class IAccountManager;
class ILeaderboardManager;
class IOfflineAvatarProvider;
class IProfileManager;
class InputField;
class ScrollView;
class Template;

/// One avatar to choose, built in or at an address.
class AvatarItem : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<AvatarItem>& type);

    // Can be called again on the same item: it replaces the name and the callback and clears the
    // selection mark.
    void Setup(std::string avatarName, std::function<void(const std::string&)> selectedCallback);
    void SetAsSelected(bool selected);

    // Serves as the key by which the view finds an item again, and as the value written to the
    // profile.
    std::string AvatarName;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnDestroy() override;

    Ref<AsyncImage> _avatarImage;
    Ref<Node> _selectedHolder;
    Ref<Button> _button;
    IOfflineAvatarProvider* _genericResourceProvider = nullptr;
    // Empty until Setup, which the click handler checks before calling it.
    std::function<void(const std::string&)> _selectedCallback;
};

// Keeps the controller apart from the widgets: it learns of Done through the signal and then asks
// for the two selections.
class IChangeNameViewPresenter : public ModalsViewPresenter {
public:
    // Empty when no item is selected, which the controller takes as no change.
    [[nodiscard]] virtual std::string SelectedAvatar() const = 0;
    [[nodiscard]] virtual const std::string& SelectedDisplayName() const = 0;

    Signal<> DoneButtonClicked;
};

class ChangeNameViewPresenter final : public IChangeNameViewPresenter {
public:
    /// In 16-bit text units, both included.
    static constexpr int MinLength = 4;
    // A character outside the basic plane, such as most emoji, takes two units, so nine of them
    // fill the limit.
    static constexpr int MaxLength = 18;

    static void Describe(TypeBuilder<ChangeNameViewPresenter>& type);

    [[nodiscard]] std::string SelectedAvatar() const override;
    [[nodiscard]] const std::string& SelectedDisplayName() const override { return _selectedDisplayName; }
    [[nodiscard]] bool IsCurrentNameValid() const;
    void DoneButtonClickedHandler();
    void EnableInputField();
    void SubmitProfileName(const std::string& text);
    void FillAvatars();
    void SelectCurrent();
    void AvatarSelectedHandler(const std::string& avatarName);

    [[nodiscard]] const std::vector<Ref<AvatarItem>>& Avatars() const { return _avatars; }

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void LockFieldNextFrame();
    AvatarItem& AddAvatar(const std::string& avatarName);

    Ref<Button> _changeNameButton, _doneButton;
    Ref<InputField> _nameInputField;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Node> _avatarsRoot;
    Asset<Template> _avatarItemPrefab;
    // Off at each show, and switched on when a submitted name is empty or outside the length
    // limits.
    Ref<Node> _errorHandler;
    Ref<ScrollView> _scrollRect;
    IAccountManager* _accountManager = nullptr;
    // Rebuilt by FillAvatars at each show, in the order the items were added, which can differ
    // from their order on screen.
    std::vector<Ref<AvatarItem>> _avatars;
    // Refers to one of the items in _avatars, or is empty when the profile's avatar was not found
    // among them.
    Ref<AvatarItem> _currentlySelectedAvatar;
    // The last accepted name: the profile's own at show, then each one that passes
    // SubmitProfileName. A refused text does not get here.
    std::string _selectedDisplayName;
};

/// Writes the chosen name and avatar into the player's profile, which the profile manager stores and sends.
class ChangeNameModalController : public BaseModalsController<IChangeNameViewPresenter> {
private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void DoneButtonClickedHandler();

    IAccountManager* _accountManager = nullptr;
    IProfileManager* _profileManager = nullptr;
    Service<ILeaderboardManager> _leaderboardManager;
};

}  // namespace QFN
