// The team form (name, description, logo and level), in the Create tab and in the owner's edit screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "social/teams/TeamInfo.h"

namespace QFN {

class Button;
class ILocalizationManager;
class InputField;
class LocalizedTextPro;
class TeamLogoSelectionScreen;
class TeamLogoView;

/// A team's name, description, logo and required level, with the checks of a new or edited team.
class TeamDataView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<TeamDataView>& type);

    void SetFields(const std::string& teamName, const std::string& teamDescription, const std::string& logoUid,
                   int requiredLevel);
    /// The trimmed name's length, and the level as a whole number; an empty level becomes "0".
    [[nodiscard]] bool TryValidate();

    /// As typed, spaces and all, less the control characters that the server drops; the name without its outer spaces
    /// where they would take it past the server's bound, the description within that bound in 16-bit units, which the
    /// field counts in characters.
    [[nodiscard]] std::string TeamName() const;
    [[nodiscard]] std::string TeamDescription() const;
    /// 0 for a level that is not a whole number.
    [[nodiscard]] int RequiredLevel() const;
    [[nodiscard]] const std::string& LogoUid() const { return _logoUid; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override { LazyInit(); }
    void OnEnable() override;

private:
    void ChooseLogo();
    void LogoSelected(const std::string& uid);

    Ref<TeamLogoSelectionScreen> _teamLogoSelectionScreen;
    std::vector<Ref<Button>> _chooseLogoButton;
    Ref<TeamLogoView> _teamLogoView;
    std::string _defaultTeamLogo = "logo_1";
    int _minCharacters = 5, _maxCharacters = 30;
    Ref<LocalizedTextPro> _minCharactersLimitText;
    Ref<InputField> _nameInputField, _descriptionInputField;
    Ref<Button> _teamTypeSwitch1, _teamTypeSwitch2;
    Ref<InputField> _levelInputField;
    Service<ILocalizationManager> _localizationManager;
    std::string _logoUid;
};

/// The owner's or an admin's edit of their team.
class TeamEditScreen : public Component {
public:
    static void Describe(TypeBuilder<TeamEditScreen>& type);

    void Setup(const TeamPublicInfo& teamPublicInfo, std::function<void()> discardCallback,
               std::function<void()> saveCallback);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    [[nodiscard]] QFN::TeamDataView& TeamDataView() const { return *_teamDataView; }

protected:
    void OnStart() override;

private:
    Ref<QFN::TeamDataView> _teamDataView;
    Ref<Button> _closeButton, _saveButton;
    std::function<void()> _discardCallback, _saveCallback;
};

}  // namespace QFN
