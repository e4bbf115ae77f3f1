/*
 * Runs the form for a team's name, description, logo and required level, and the edit screen
 * around it. Setup fills the form from a team and stores both callbacks; the save callback runs
 * only after TryValidate has passed. The name, description and level are read from the input
 * fields on each call, while the chosen logo is kept in _logoUid.
 */
#include "social/teams/ui/TeamForms.h"

#include <charconv>

#include "base/TextUnits.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "log/BDebug.h"
#include "social/teams/ui/TeamLogos.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/PlayerText.h"

namespace QFN {
namespace {

// Accepts a text only if all of it is one number that fits an int: "+12" gives 12, while "12a",
// "+" and an empty text give nothing.
std::optional<int> ParseLevel(std::string_view text) {
    int value = 0;
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void TeamDataView::Describe(TypeBuilder<TeamDataView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_teamLogoSelectionScreen, _chooseLogoButton, _teamLogoView, _defaultTeamLogo, _minCharacters,
                _maxCharacters, _minCharactersLimitText, _nameInputField, _descriptionInputField, _teamTypeSwitch1,
                _teamTypeSwitch2, _levelInputField);
    // These two switches may be missing from a form.
    type.Optional({"_teamTypeSwitch1", "_teamTypeSwitch2"});
}

void TeamDataView::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager);
    ReplaceOnClick(_chooseLogoButton, this, &TeamDataView::ChooseLogo);
}

// A logo screen left open when the form was disabled does not come back with it.
void TeamDataView::OnEnable() { _teamLogoSelectionScreen->Hide(); }

std::string TeamDataView::TeamName() const {
    // Held to its length by `TryValidate`, which says so. The server holds the name with its outer spaces to the bound
    // that the form holds it to without them: spaces that would take it past the bound go.
    std::string name = PlayerText::Bounded(_nameInputField->GetText(), {std::numeric_limits<int>::max()});
    if (TextUnits(name) > PlayerText::TeamName.units) name = std::string(Trim(name));
    return name;
}

std::string TeamDataView::TeamDescription() const {
    // TryValidate does not check the description, so its bound is applied here.
    return PlayerText::Bounded(_descriptionInputField->GetText(), PlayerText::TeamDescription);
}

// A text that cannot be read also gives 0, so call TryValidate first to tell the two apart.
int TeamDataView::RequiredLevel() const { return ParseLevel(_levelInputField->GetText()).value_or(0); }

void TeamDataView::SetFields(const std::string& teamName, const std::string& teamDescription,
                             const std::string& logoUid, int requiredLevel) {
    _nameInputField->SetTextSilently(teamName);
    _descriptionInputField->SetTextSilently(teamDescription);
    _teamLogoView->Setup(logoUid);
    _logoUid = logoUid;
    _levelInputField->SetTextSilently(std::to_string(requiredLevel));
    // Takes down a limit message left by an earlier failed check.
    _minCharactersLimitText->SetActive(false);
}

void TeamDataView::ChooseLogo() {
    _teamLogoSelectionScreen->Setup(Bind(this, &TeamDataView::LogoSelected));
    _teamLogoSelectionScreen->Show();
}

void TeamDataView::LogoSelected(const std::string& uid) {
    // An empty id stands for the default logo.
    _logoUid = uid.empty() ? _defaultTeamLogo : uid;
    _teamLogoView->Setup(_logoUid);
}

bool TeamDataView::TryValidate() {
    // Outer spaces do not count: "  ab  " has length 2. Both limits are inclusive.
    const int length = TextUnits(Trim(TeamName()));
    if (length < _minCharacters || length > _maxCharacters) {
        // Comes before the use of _localizationManager, which InitWithContextInternal injects.
        LazyInit();
        _minCharactersLimitText->SetRawText(_localizationManager->getLocalizedTextWithArgs(
            "CREATE_TEAM_NAME_LIMIT_TEXT", {_minCharacters, _maxCharacters}));
        _minCharactersLimitText->SetActive(true);
        return false;
    }
    const std::string& level = _levelInputField->GetText();
    if (level.empty()) {
        _levelInputField->SetTextSilently("0");
        return true;
    }
    // Tests whether a number was read, not its value, so level 0 passes.
    if (ParseLevel(level)) return true;
    BDebug::LogWarning(LogCat::Social, "Couldn't parse min level: {}", level);
    return false;
}

void TeamEditScreen::Describe(TypeBuilder<TeamEditScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_teamDataView, _closeButton, _saveButton);
}

void TeamEditScreen::OnStart() {
    ReplaceOnClick(_closeButton.Get(), this, [this] {
        // Both callbacks are empty until Setup has run, and calling an empty std::function would
        // throw.
        if (_discardCallback) _discardCallback();
    });
    ReplaceOnClick(_saveButton.Get(), this, [this] {
        if (_teamDataView->TryValidate() && _saveCallback) _saveCallback();
    });
}

void TeamEditScreen::Setup(const TeamPublicInfo& teamPublicInfo, std::function<void()> discardCallback,
                           std::function<void()> saveCallback) {
    _discardCallback = std::move(discardCallback);
    _saveCallback = std::move(saveCallback);
    _teamDataView->SetFields(teamPublicInfo.Name, teamPublicInfo.Description, teamPublicInfo.Thumbnail,
                             teamPublicInfo.RequiredLevel);
}

}  // namespace QFN
