// What a player without a team sees in the social pop-up: the tabs Join (the top teams), Search and Create.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "social/teams/TeamInfo.h"

namespace QFN {

class Button;
class ISocialManager;
class InputField;
class TabButton;
class TeamDataView;
class Template;
class UIPriceComponent;

using TeamsListCallback = std::function<void(const std::vector<TeamPublicInfo>&)>;
using TeamClickCallback = std::function<void(const TeamPublicInfo&)>;
using TeamCreationCallback = std::function<void(const TeamCreationData&)>;

/// The content of one tab.
class NoTeamBaseTabView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<NoTeamBaseTabView>& type);

    void Show();
    void Hide();

protected:
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    void InitWithContextInternal(IContext&) override {}

    Ref<Node> _root;
};

/// The top teams, as rows that open a team's card.
class JoinTeamView : public NoTeamBaseTabView {
public:
    static void Describe(TypeBuilder<JoinTeamView>& type);

    void StartLoading();
    void SetupTeams(const std::vector<TeamPublicInfo>& teams, TeamClickCallback joinTeamCallback);
    /// The server has no team at all yet: the list says so and points to the Create tab.
    void ShowNoTeamsYet();

protected:
    void OnShow() override {}
    void OnHide() override {}

private:
    Ref<Node> _listRoot;
    Asset<Template> _teamViewTemplate, _loadingViewTemplate, _noTeamsYetViewTemplate;
    Ref<Node> _loadingView;
    TeamClickCallback _joinTeamCallback;
};

/// Teams found by a text; only the search button searches.
class SearchTeamView : public NoTeamBaseTabView {
public:
    using SearchQueryCallback = std::function<void(const std::string&, TeamsListCallback)>;

    static void Describe(TypeBuilder<SearchTeamView>& type);

    void SetupTeams(SearchQueryCallback searchQueryCallback, TeamClickCallback joinTeamCallback);
    void StartLoading();
    void UpdateTeams(const std::vector<TeamPublicInfo>& teams);

protected:
    void OnShow() override {}
    void OnHide() override {}
    void OnStart() override;

private:
    void Search();
    void RemoveRows();

    Ref<InputField> _queryInputField;
    Ref<Button> _clearButton, _searchButton;
    Ref<Node> _listRoot;
    Asset<Template> _teamViewTemplate, _noTeamsViewTemplate, _loadingViewTemplate;
    TeamClickCallback _joinTeamCallback;
    SearchQueryCallback _searchQueryCallback;
    Ref<Node> _loadingView;
};

/// A new team's form, its price and the create button. Every showing starts a blank form.
class CreateTeamView : public NoTeamBaseTabView {
public:
    static void Describe(TypeBuilder<CreateTeamView>& type);

    void Setup(TeamCreationCallback teamCreateRequestCallback) {
        _teamCreateRequestCallback = std::move(teamCreateRequestCallback);
    }

protected:
    void OnShow() override;
    void OnHide() override {}
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    void CreateClicked();

    Ref<TeamDataView> _teamDataView;
    Ref<UIPriceComponent> _createTeamPriceComponent;
    Ref<Button> _createTeamButton;
    Service<ISocialManager> _socialManager;
    TeamCreationCallback _teamCreateRequestCallback;
};

QFN_ENUM(NoTeamTabs, int, Join = 0, Search = 1, Create = 2);

/// Switches the three tabs and passes their requests on.
class BrowseTeamView : public Component {
public:
    using NoTeamTabs = QFN::NoTeamTabs;
    using BrowseRequestCallback = std::function<void(TeamsListCallback)>;
    using SearchRequestCallback = SearchTeamView::SearchQueryCallback;

    static void Describe(TypeBuilder<BrowseTeamView>& type);

    void Setup(BrowseRequestCallback browseTeamsRequestCallback, SearchRequestCallback searchTeamsRequestCallback,
               TeamCreationCallback createTeamRequestCallback, TeamClickCallback showTeamInfoCallback);
    void Show();
    void Hide();
    /// Throws std::out_of_range for a value that is no tab.
    void SelectTab(NoTeamTabs tab, bool force);
    /// The Join tab's list says that there is no team to join yet.
    void ShowNoTeamsYet() { _joinTeamView->ShowNoTeamsYet(); }
    void TeamCreationRequestHandler(const TeamCreationData& teamCreationData);
    [[nodiscard]] NoTeamTabs CurrentTab() const { return _currentTab; }

protected:
    void OnStart() override;

private:
    void HideTabs();

    std::vector<Ref<Node>> _rootObjects;
    Ref<TabButton> _joinTeamTabButton, _searchTeamTabButton, _createTeamTabButton;
    Ref<JoinTeamView> _joinTeamView;
    Ref<SearchTeamView> _searchTeamView;
    Ref<CreateTeamView> _createTeamView;
    BrowseRequestCallback _browseTeamsRequestCallback;
    SearchRequestCallback _searchTeamsRequestCallback;
    TeamCreationCallback _createTeamRequestCallback;
    TeamClickCallback _showTeamInfoCallback;
    NoTeamTabs _currentTab = NoTeamTabs::Join;
};

}  // namespace QFN
