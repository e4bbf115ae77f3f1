/*
 * Lets the player edit a display name and choose an avatar, and writes both to the profile only
 * when Done is pressed. Until then the view keeps them as a draft: SubmitProfileName fills
 * _selectedDisplayName when an edit ends, and a click on an item moves _currentlySelectedAvatar.
 * Done raises a signal that makes the controller read both, compare them with the profile and
 * store what differs. Each show starts the draft afresh from the profile and rebuilds the avatar
 * list.
 */
#include "liveops/quests/ChangeNameModal.h"
#include "account/profile/DefaultAvatars.h"
#include "liveops/leaderboards/ILeaderboardManager.h"

#include "account/login/IAccountManager.h"
#include "account/profile/Profile.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/loadable/AsyncImage.h"
#include "assets/resources/GenericResourceProvider.h"
#include "base/Strings.h"
#include "base/TextUnits.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "util/PlayerText.h"

namespace QFN {
namespace {

constexpr auto AvatarsTag = "Avatars";

bool IsBuiltIn(std::string_view avatar) { return std::ranges::count(DefaultAvatars::Names, avatar) > 0; }

}  // namespace

void AvatarItem::Describe(TypeBuilder<AvatarItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_avatarImage, _selectedHolder, _button);
}

void AvatarItem::InitWithContextInternal(IContext& context) {
    _genericResourceProvider = context.Link<GenericResourceProvider>();
    // The handler reads AvatarName and the callback at the moment of the click, so a later Setup
    // takes effect without wiring the button again.
    ReplaceOnClick(_button.Get(), this, [this] {
        if (_selectedCallback) _selectedCallback(AvatarName);
    });
}

void AvatarItem::Setup(std::string avatarName, std::function<void(const std::string&)> selectedCallback) {
    LazyInit();
    AvatarName = std::move(avatarName);
    _selectedCallback = std::move(selectedCallback);
    _selectedHolder->SetActive(false);
    // The callback puts the offline avatar in place. It may run later, so it tests _avatarImage
    // again.
    _avatarImage->Load(AvatarName, AvatarsTag, Bind(this, [this](const std::string&) {
                           if (_avatarImage)
                               _avatarImage->ReplaceSprite(_genericResourceProvider->GetFallbackOfflineAvatar());
                       }));
}

void AvatarItem::SetAsSelected(bool selected) { _selectedHolder->SetActive(selected); }

void AvatarItem::OnDestroy() {
    // Stops a load that could otherwise outlive the item.
    if (_avatarImage) _avatarImage->Stop();
    ContextedUiBehaviour::OnDestroy();
}

void ChangeNameViewPresenter::Describe(TypeBuilder<ChangeNameViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_changeNameButton, _doneButton, _nameInputField, _asyncAvatar, _avatarsRoot, _avatarItemPrefab,
                _errorHandler, _scrollRect);
}

void ChangeNameViewPresenter::OnContextInitialized(IContext& context) {
    _accountManager = &context.Resolve<IAccountManager>();
    ReplaceOnClick(_doneButton.Get(), this, &ChangeNameViewPresenter::DoneButtonClickedHandler);
}

void ChangeNameViewPresenter::OnShow() {
    const Profile& profile = _accountManager->Profile();
    _errorHandler->SetActive(false);
    _scrollRect->SetVerticalFraction(1);
    // The field starts locked; the change-name button unlocks it through EnableInputField.
    _nameInputField->SetInteractable(false);
    _nameInputField->SetTextSilently(profile.DisplayName());
    ReplaceOnClick(_changeNameButton.Get(), this, &ChangeNameViewPresenter::EnableInputField);
    _nameInputField->onEndEdit.RemoveAll(this);
    _nameInputField->onEndEdit.Add(this, &ChangeNameViewPresenter::SubmitProfileName);
    _asyncAvatar->SetupAvatar(profile.Avatar());
    _asyncAvatar->SetupCountry(profile.Country());
    // The draft begins as the profile's own name, so Done without an edit writes no new one.
    _selectedDisplayName = profile.DisplayName();
    FillAvatars();
}

void ChangeNameViewPresenter::OnHide() {
    if (_asyncAvatar) _asyncAvatar->ManualStop();
}

std::string ChangeNameViewPresenter::SelectedAvatar() const {
    return _currentlySelectedAvatar ? _currentlySelectedAvatar->AvatarName : "";
}

// Measures the text in the field rather than the accepted name, so Done does nothing while a
// refused text such as "Bob", 3 units long, is still there.
bool ChangeNameViewPresenter::IsCurrentNameValid() const {
    const int length = TextUnits(_nameInputField->GetText());
    return length >= MinLength && length <= MaxLength;
}

void ChangeNameViewPresenter::EnableInputField() {
    // A field that is already unlocked keeps its error message and just takes the focus again.
    if (!_nameInputField->IsInteractable()) {
        _errorHandler->SetActive(false);
        _nameInputField->SetInteractable(true);
    }
    if (_nameInputField->IsActiveAndEnabled()) _nameInputField->Focus();
}

void ChangeNameViewPresenter::LockFieldNextFrame() {
    // The submit runs inside the field's own end-edit event, so the lock waits for the next frame,
    // by which time the field may be gone.
    CallNextFrame(this, [this] {
        if (_nameInputField) _nameInputField->SetInteractable(false);
    });
}

// An empty text brings back the last accepted name and locks the field. One of the wrong length
// stays as typed, with the field left open for correction. A new name of valid length becomes the
// draft and locks the field. Trimming comes before measuring, so " Anna " counts as 4 units and
// passes, while " Al " counts as 2 and is refused.
void ChangeNameViewPresenter::SubmitProfileName(const std::string& text) {
    // Without the control characters that the server drops, which the field lets a pasted text bring.
    const std::string name(Trim(PlayerText::Bounded(text, {std::numeric_limits<int>::max()})));
    if (name.empty()) {
        _errorHandler->SetActive(true);
        _nameInputField->SetTextSilently(_selectedDisplayName);
        return LockFieldNextFrame();
    }
    if (const int length = TextUnits(name); length < MinLength || length > MaxLength) {
        _errorHandler->SetActive(true);
        return;
    }
    if (name == _selectedDisplayName) return;
    _errorHandler->SetActive(false);
    _selectedDisplayName = name;
    LockFieldNextFrame();
}

void ChangeNameViewPresenter::DoneButtonClickedHandler() {
    if (!IsCurrentNameValid()) return;
    // The controller has to read the selections before the pop-up closes, because hiding removes
    // its subscription.
    DoneButtonClicked();
    TriggerOnCloseClicked();
}

AvatarItem& ChangeNameViewPresenter::AddAvatar(const std::string& avatarName) {
    auto& item = _avatarItemPrefab->Instantiate<AvatarItem>(_avatarsRoot.Get());
    item.SetActive(true);
    _avatars.emplace_back(&item);
    item.Setup(avatarName, Bind(this, &ChangeNameViewPresenter::AvatarSelectedHandler));
    return item;
}

void ChangeNameViewPresenter::FillAvatars() {
    for (Node* child : std::vector(_avatarsRoot->Children())) child->Destroy();
    // The items behind these references were just destroyed, so both the list and the selection
    // are dropped before new ones are made.
    _avatars.clear();
    _currentlySelectedAvatar = {};

    const Profile& profile = _accountManager->Profile();
    // The Facebook avatar leads the list only when it differs from the current one. If the two are
    // the same and not built in, the check after the loop adds it instead, so it appears once.
    if (!profile.FacebookAvatar().empty() && profile.FacebookAvatar() != profile.Avatar())
        AddAvatar(profile.FacebookAvatar());
    for (const std::string_view avatar : DefaultAvatars::Names) AddAvatar(std::string(avatar));
    if (!IsBuiltIn(profile.Avatar())) AddAvatar(profile.Avatar());
    SelectCurrent();
}

// Marks the profile's avatar and moves its item to the front. A later click moves the mark but
// leaves the order alone.
void ChangeNameViewPresenter::SelectCurrent() {
    const std::string& current = _accountManager->Profile().Avatar();
    const auto found = std::ranges::find_if(
        _avatars, [&](const Ref<AvatarItem>& item) { return item && item->AvatarName == current; });
    if (found == _avatars.end()) return;
    (*found)->SetAsSelected(true);
    (*found)->GetNode().SetAsFirstSibling();
    _currentlySelectedAvatar = *found;
}

void ChangeNameViewPresenter::AvatarSelectedHandler(const std::string& avatarName) {
    if (!_currentlySelectedAvatar) {
        BDebug::LogError(LogCat::Ui, "You should always have _currentlySelectedAvatar");
    } else {
        // A click on the avatar already selected changes nothing; otherwise the old mark is
        // cleared before the new one is set.
        if (_currentlySelectedAvatar->AvatarName == avatarName) return;
        _currentlySelectedAvatar->SetAsSelected(false);
    }
    const auto found = std::ranges::find_if(
        _avatars, [&](const Ref<AvatarItem>& item) { return item && item->AvatarName == avatarName; });
    if (found == _avatars.end()) return;
    _currentlySelectedAvatar = *found;
    (*found)->SetAsSelected(true);
}

void ChangeNameModalController::OnInitializeByContext(IContext& context) {
    _accountManager = &context.Resolve<IAccountManager>();
    _profileManager = context.Link<IProfileManager>();
    _leaderboardManager = context.Link<ILeaderboardManager>();
}

void ChangeNameModalController::OnShow() {
    View->DoneButtonClicked.Remove(this, &ChangeNameModalController::DoneButtonClickedHandler);
    View->DoneButtonClicked.Add(this, &ChangeNameModalController::DoneButtonClickedHandler);
}

void ChangeNameModalController::OnHide() {
    if (View) View->DoneButtonClicked.Remove(this, &ChangeNameModalController::DoneButtonClickedHandler);
}

void ChangeNameModalController::DoneButtonClickedHandler() {
    Profile& profile = _accountManager->Profile();
    // An empty or unchanged avatar is skipped, so the leaderboard hears only of a real change.
    if (const std::string avatar = View->SelectedAvatar(); !avatar.empty() && avatar != profile.Avatar()) {
        profile.SetAvatar(avatar);
        _leaderboardManager->UpdateLocalPlayerAvatar();
    }
    // The override flag is set together with a new name, so pressing Done on an untouched name
    // leaves it as it was.
    if (const std::string& name = View->SelectedDisplayName(); !name.empty() && name != profile.DisplayName()) {
        profile.SetDisplayName(name);
        profile.SetIsDisplayNameOverriden(true);
    }
    // Runs after both writes, so that one update covers the name and the avatar together.
    _profileManager->UpdateLocalUserProfileIfNeeded();
}

}  // namespace QFN
