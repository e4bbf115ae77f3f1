/*
 * Runs the screen of a player without a team, with one tab each for joining, searching and
 * creating. BrowseTeamView stores the caller's callbacks in Setup and hands them to a tab when
 * that tab is selected, so Setup has to come before Show. The two list tabs share the helpers
 * below: a loading row stands in until the teams arrive, then the rows are replaced. The create
 * tab checks its form and sends the data back through BrowseTeamView.
 */
#include "social/teams/ui/NoTeamTabs.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/ui/TabButton.h"
#include "social/teams/ui/TeamForms.h"
#include "social/teams/ui/TeamInfoViews.h"
#include "ui/widgets/currency/UIPriceComponent.h"

namespace QFN {
namespace {

/// The rows that code made; inactive nodes under the root, such as a row's pattern, stay.
void RemoveActiveRows(Node& root) {
    // Walks over a copy of the child list, because destroying a child may change the list itself.
    for (Node* child : std::vector(root.Children()))
        if (child->IsActive()) child->Destroy();
}

// Keeps at most one loading row for each handle: the row from an earlier call is destroyed before
// the new one goes to the top of the list.
Node& AddLoadingRow(Ref<Node>& current, const Asset<Template>& pattern, Node& root) {
    if (current) current->Destroy();
    Node& row = pattern->Instantiate(&root);
    row.SetAsFirstSibling();
    // Stored in the caller's handle, which is how the next call finds the row to remove.
    current = &row;
    return row;
}

// Adds below what is already there, so callers clear the list first. An empty list adds nothing,
// and a notice for that case is the caller's task.
void AddTeamRows(const std::vector<TeamPublicInfo>& teams, const Asset<Template>& pattern, Node& root,
                 const TeamClickCallback& callback) {
    for (const TeamPublicInfo& team : teams) {
        auto& row = pattern->Instantiate<TeamPublicInfoView>(&root);
        row.SetActive(true);
        row.Setup(team, callback);
    }
}

}  // namespace

void NoTeamBaseTabView::Describe(TypeBuilder<NoTeamBaseTabView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root);
}

// OnShow runs while the root is still as it was, so a tab can prepare its content before it
// appears. Hide goes the other way round and calls OnHide after the root is off.
void NoTeamBaseTabView::Show() {
    OnShow();
    _root->SetActive(true);
}

void NoTeamBaseTabView::Hide() {
    _root->SetActive(false);
    OnHide();
}

void JoinTeamView::Describe(TypeBuilder<JoinTeamView>& type) {
    type.Extends<NoTeamBaseTabView>();
    QFN_MEMBERS(_listRoot, _teamViewTemplate, _loadingViewTemplate, _noTeamsYetViewTemplate);
}

void JoinTeamView::StartLoading() { AddLoadingRow(_loadingView, _loadingViewTemplate, *_listRoot); }

void JoinTeamView::SetupTeams(const std::vector<TeamPublicInfo>& teams, TeamClickCallback joinTeamCallback) {
    // Only the handle is dropped here; the row itself is left to RemoveActiveRows. A handle kept
    // longer would point to a row of the old list.
    _loadingView = {};
    _joinTeamCallback = std::move(joinTeamCallback);
    RemoveActiveRows(*_listRoot);
    AddTeamRows(teams, _teamViewTemplate, *_listRoot, _joinTeamCallback);
}

void JoinTeamView::ShowNoTeamsYet() {
    if (_loadingView) _loadingView->Destroy();
    _loadingView = {};
    RemoveActiveRows(*_listRoot);
    _noTeamsYetViewTemplate->Instantiate(_listRoot.Get()).SetActive(true);
}

void SearchTeamView::Describe(TypeBuilder<SearchTeamView>& type) {
    type.Extends<NoTeamBaseTabView>();
    QFN_MEMBERS(_queryInputField, _clearButton, _searchButton, _listRoot, _teamViewTemplate, _noTeamsViewTemplate,
                _loadingViewTemplate);
}

void SearchTeamView::OnStart() {
    ReplaceOnClick(_clearButton.Get(), this, [this] { _queryInputField->SetText(""); });
    ReplaceOnClick(_searchButton.Get(), this, &SearchTeamView::Search);
    // The tab begins with an empty field and an empty list, whatever the template held.
    _queryInputField->SetTextSilently("");
    RemoveRows();
}

// Only stores the callbacks. Rows already in the list keep the one they were made with.
void SearchTeamView::SetupTeams(SearchQueryCallback searchQueryCallback, TeamClickCallback joinTeamCallback) {
    _searchQueryCallback = std::move(searchQueryCallback);
    _joinTeamCallback = std::move(joinTeamCallback);
}

void SearchTeamView::RemoveRows() {
    RemoveActiveRows(*_listRoot);
    _loadingView = {};
}

void SearchTeamView::StartLoading() { AddLoadingRow(_loadingView, _loadingViewTemplate, *_listRoot); }

void SearchTeamView::Search() {
    // The query is trimmed, so " stars " searches for "stars". A blank one sends nothing, leaves
    // the present results alone and puts the player back in the field.
    const std::string query(Trim(_queryInputField->GetText()));
    if (query.empty()) {
        _queryInputField->Focus();
        return;
    }
    RemoveRows();
    // Put up before the request goes out, so even an answer given within the call finds the
    // loading row and clears it.
    StartLoading();
    if (_searchQueryCallback) _searchQueryCallback(query, Bind(this, &SearchTeamView::UpdateTeams));
}

// Runs once for each answer and replaces the whole list, so results never pile up. With no teams
// found, a single notice row takes their place.
void SearchTeamView::UpdateTeams(const std::vector<TeamPublicInfo>& teams) {
    RemoveRows();
    AddTeamRows(teams, _teamViewTemplate, *_listRoot, _joinTeamCallback);
    if (teams.empty()) _noTeamsViewTemplate->Instantiate(_listRoot.Get()).SetActive(true);
}

void CreateTeamView::Describe(TypeBuilder<CreateTeamView>& type) {
    type.Extends<NoTeamBaseTabView>();
    QFN_MEMBERS(_teamDataView, _createTeamPriceComponent, _createTeamButton);
}

void CreateTeamView::InitWithContextInternal(IContext& context) {
    // The price component gets its context here, before OnStart asks it to show a price.
    _createTeamPriceComponent->Init(context);
    context.Inject(_socialManager);
}

void CreateTeamView::OnStart() {
    // Has to come first: the price below needs both the injected manager and the initialised
    // component.
    LazyInit();
    ReplaceOnClick(_createTeamButton.Get(), this, &CreateTeamView::CreateClicked);
    if (_socialManager) _createTeamPriceComponent->SetupPrice(_socialManager->CreateTeamPrice());
}

// Empties the form on every show, so an entry left unfinished is gone when the player comes back
// to the tab.
void CreateTeamView::OnShow() { _teamDataView->SetFields("", "", "", 0); }

void CreateTeamView::CreateClicked() {
    // A form that fails its check sends nothing and stays open for correction.
    if (!_teamDataView->TryValidate()) return;
    // The type is fixed as public and not read from the form; name, description, level and logo
    // are the player's.
    const TeamCreationData data{.Name = _teamDataView->TeamName(),
                                .Description = _teamDataView->TeamDescription(),
                                .TeamType = TeamInfo::TeamType::Public,
                                .RequiredLevel = _teamDataView->RequiredLevel(),
                                .Icon = _teamDataView->LogoUid()};
    if (_teamCreateRequestCallback) _teamCreateRequestCallback(data);
}

void BrowseTeamView::Describe(TypeBuilder<BrowseTeamView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootObjects, _joinTeamTabButton, _searchTeamTabButton, _createTeamTabButton, _joinTeamView,
                _searchTeamView, _createTeamView);
}

void BrowseTeamView::OnStart() {
    // Passing false makes a tap on the tab already open do nothing, so it neither reloads the list
    // nor empties the form.
    _joinTeamTabButton->ReplaceOnClick([this] { SelectTab(NoTeamTabs::Join, false); });
    _searchTeamTabButton->ReplaceOnClick([this] { SelectTab(NoTeamTabs::Search, false); });
    _createTeamTabButton->ReplaceOnClick([this] { SelectTab(NoTeamTabs::Create, false); });
}

// Takes effect with the next selected tab for browsing, searching and team clicks. The creation
// callback is looked up only when a request arrives.
void BrowseTeamView::Setup(BrowseRequestCallback browseTeamsRequestCallback,
                           SearchRequestCallback searchTeamsRequestCallback,
                           TeamCreationCallback createTeamRequestCallback, TeamClickCallback showTeamInfoCallback) {
    _browseTeamsRequestCallback = std::move(browseTeamsRequestCallback);
    _searchTeamsRequestCallback = std::move(searchTeamsRequestCallback);
    _createTeamRequestCallback = std::move(createTeamRequestCallback);
    _showTeamInfoCallback = std::move(showTeamInfoCallback);
}

void BrowseTeamView::Show() {
    for (Node* node : _rootObjects) node->SetActive(true);
    // Forced, because the tab to open is already the current one; an unforced call would return at
    // once and leave it hidden.
    SelectTab(_currentTab, true);
}

// The current tab is remembered, so the next Show opens the same one.
void BrowseTeamView::Hide() {
    for (Node* node : _rootObjects) node->SetActive(false);
    HideTabs();
}

void BrowseTeamView::HideTabs() {
    _joinTeamView->Hide();
    _searchTeamView->Hide();
    _createTeamView->Hide();
}

void BrowseTeamView::SelectTab(NoTeamTabs tab, bool force) {
    if (!force && tab == _currentTab) return;
    // Checked before anything is hidden, so a bad value throws with the open tab untouched. It
    // also means the switch below needs no default.
    if (tab != NoTeamTabs::Join && tab != NoTeamTabs::Search && tab != NoTeamTabs::Create)
        throw std::out_of_range(fmt::format("tab: {} is no tab", ToUnderlying(tab)));
    // Everything is switched off first and one tab on afterwards, so no case has to know which tab
    // was open. Going from Join to Search hides all three views and then shows one.
    HideTabs();
    _joinTeamTabButton->Deselect();
    _searchTeamTabButton->Deselect();
    _createTeamTabButton->Deselect();
    _currentTab = tab;
    switch (tab) {
        case NoTeamTabs::Create:
            // The callback is in place before the form becomes visible, so a quick tap on its
            // button finds it.
            _createTeamView->Setup(Bind(this, &BrowseTeamView::TeamCreationRequestHandler));
            _createTeamView->Show();
            _createTeamTabButton->Select();
            break;
        case NoTeamTabs::Search:
            // Handed over on every selection, so callbacks changed by a later Setup reach the tab
            // the next time it is opened.
            _searchTeamView->SetupTeams(_searchTeamsRequestCallback, _showTeamInfoCallback);
            _searchTeamView->Show();
            _searchTeamTabButton->Select();
            break;
        case NoTeamTabs::Join:
            // Each selection of this tab asks for the list afresh, and the answer goes to
            // SetupTeams, which replaces the rows.
            if (_browseTeamsRequestCallback)
                _browseTeamsRequestCallback(Bind(this, [this](const std::vector<TeamPublicInfo>& teams) {
                    _joinTeamView->SetupTeams(teams, _showTeamInfoCallback);
                }));
            _joinTeamView->StartLoading();
            _joinTeamView->Show();
            _joinTeamTabButton->Select();
            break;
    }
}

// Reads the stored callback at the moment of the request, so the create tab needs no new wiring
// after another Setup.
void BrowseTeamView::TeamCreationRequestHandler(const TeamCreationData& teamCreationData) {
    if (_createTeamRequestCallback) _createTeamRequestCallback(teamCreationData);
}

}  // namespace QFN
