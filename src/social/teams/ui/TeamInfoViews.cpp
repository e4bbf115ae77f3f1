/*
 * Fills the team card, its ranked member rows, the bubble of admin actions over a row, and the
 * short team row of other lists. The card's Setup stores the viewer's uid and the callbacks and
 * must come before ShowTeamInfo, which works out the viewer's role, writes the figures and
 * rebuilds the rows. A row reports a click to the card, which decides whether the viewer may
 * manage that member and opens the bubble; its buttons then call callbacks that the card handed
 * on. The card's shown flag makes rows slide in only on opening, not on a refresh.
 */
#include "social/teams/ui/TeamInfoViews.h"

#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/ui/TeamLogos.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"

namespace QFN {

void TeamMemberView::Describe(TypeBuilder<TeamMemberView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_name, _helpsText, _helpsHolder, _adminBadgeHolder, _ownerBadgeHolder, _otherBackground,
                _localBackground, _scoreText, _placeText, _avatar, _placeSprites, _placeImage, _root, _baseLength,
                _lengthPerIndex, _baseDistance, _distancePerIndex, _animationEase, _actionButton);
    // Setup tests each of these seven before use. The badges, backgrounds and root are used
    // untested, so a row needs them.
    type.Optional({"_name", "_avatar", "_scoreText", "_helpsText", "_placeText", "_placeImage", "_helpsHolder"});
}

void TeamMemberView::OnStart() {
    // The callback is looked up at click time, so a later Setup can replace it without wiring the
    // button again.
    ReplaceOnClick(_actionButton.Get(), this, [this] {
        if (_clickCallback) _clickCallback(*this);
    });
}

void TeamMemberView::Setup(const QFN::TeamMemberInfo& teamMemberInfo, int place, bool showHelps, bool isLocal,
                           ClickCallback clickCallback, bool introAnimation) {
    // The row keeps its own copy, because the card and the bubble read it long after Setup has
    // returned.
    TeamMemberInfo = teamMemberInfo;
    _clickCallback = std::move(clickCallback);
    if (_name) _name->SetText(teamMemberInfo.Name);
    if (_avatar) _avatar->Setup({teamMemberInfo.Avatar, teamMemberInfo.Country});
    if (_scoreText) _scoreText->SetText(std::to_string(teamMemberInfo.Scores));
    if (_helpsText) _helpsText->FormatSetArgs({teamMemberInfo.Helps});
    if (_placeText) _placeText->SetText(std::to_string(place));
    // Places count from 1 and sprites from 0, and the last sprite serves all lower places: with
    // three sprites, place 1 takes index 0 and place 7 takes index 2. An empty list must be
    // skipped, as the upper bound would be -1, below the lower one.
    if (_placeImage && !_placeSprites.empty()) {
        const int last = static_cast<int>(_placeSprites.size()) - 1;
        _placeImage->sprite = _placeSprites[std::clamp(place - 1, 0, last)];
    }
    if (_helpsHolder) _helpsHolder->SetActive(showHelps);
    _otherBackground->SetActive(!isLocal);
    _localBackground->SetActive(isLocal);
    _ownerBadgeHolder->SetActive(teamMemberInfo.IsOwner);
    // An owner who is also a leader shows the owner badge alone.
    _adminBadgeHolder->SetActive(teamMemberInfo.IsLeader && !teamMemberInfo.IsOwner);
    if (introAnimation)
        PlayIntroAnimation(place);
    else
        _root->SetPosition({0, 0});
}

// Slides the row in from the side. With the default values, place 3 starts 300 + 60 * 3 = 480
// units out and takes 0.25 + 0.05 * 3 = 0.4 seconds.
void TeamMemberView::PlayIntroAnimation(int index) {
    const float distance = _baseDistance + _distancePerIndex * static_cast<float>(index);
    // Puts the row at its starting point at once, ahead of the tween's first step.
    _root->SetPosition({distance, 0});
    Tweens::Value(this, 0.0f, 1.0f, _baseLength + _lengthPerIndex * static_cast<float>(index),
                  [this, distance](float t) { _root->SetPosition({(1 - t) * distance, 0}); })
        .SetEase(_animationEase);
}

void TeamMemberContextSpeechBubble::Describe(TypeBuilder<TeamMemberContextSpeechBubble>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_holder, _anchorRoot, _promoteButton, _depromoteButton, _kickButton, _closeButton, _offset);
}

void TeamMemberContextSpeechBubble::OnStart() {
    // Promote and demote share this handler. The callback receives only the member's record, whose
    // IsLeader tells which of the two was meant.
    const auto admin = [this] {
        if (_teamMemberView && _adminButtonCallback) _adminButtonCallback(_teamMemberView->TeamMemberInfo);
        // Hiding comes after the callback, so the bubble ends up closed even if the callback
        // refreshes the card and shows it again.
        Hide();
    };
    ReplaceOnClick(_promoteButton.Get(), this, admin);
    ReplaceOnClick(_depromoteButton.Get(), this, admin);
    ReplaceOnClick(_kickButton.Get(), this, [this] {
        if (_teamMemberView && _kickButtonCallback) _kickButtonCallback(_teamMemberView->TeamMemberInfo);
        Hide();
    });
    ReplaceOnClick(_closeButton.Get(), this, &TeamMemberContextSpeechBubble::Hide);
}

void TeamMemberContextSpeechBubble::Setup(MemberCallback adminButtonCallback, MemberCallback kickButtonCallback) {
    _adminButtonCallback = std::move(adminButtonCallback);
    _kickButtonCallback = std::move(kickButtonCallback);
}

// Points the bubble at a row and offers either promotion or demotion, by the member's present
// rights. It doesn't check the viewer's own rights; TeamInfoView::MemberClicked does that
// beforehand.
void TeamMemberContextSpeechBubble::ShowFor(TeamMemberView& teamMemberView) {
    _teamMemberView = &teamMemberView;
    const bool isAdmin = teamMemberView.TeamMemberInfo.IsLeader;
    _promoteButton->SetActive(!isAdmin);
    _depromoteButton->SetActive(isAdmin);
    _kickButton->SetActive(true);
    // Placed before the holder is activated, so that it doesn't appear at the previous row first.
    MoveToRow();
    _isShown = true;
    _holder->SetActive(true);
}

void TeamMemberContextSpeechBubble::Hide() {
    _isShown = false;
    _holder->SetActive(false);
}

// Follows the row while the bubble is open, as the row can move under it. If the row reference has
// become empty, the bubble closes instead.
void TeamMemberContextSpeechBubble::Update() {
    if (!_isShown) return;
    if (!_teamMemberView) return Hide();
    MoveToRow();
}

void TeamMemberContextSpeechBubble::MoveToRow() {
    // Starts afresh from the row's world position each time, then adds the offset in the anchor's
    // own coordinates, so repeated calls from Update don't add the offset up.
    _anchorRoot->SetWorldPosition(Vec2(_teamMemberView->GetNode().WorldPosition()));
    _anchorRoot->SetPosition(_anchorRoot->Position() + _offset);
}

void TeamInfoView::Describe(TypeBuilder<TeamInfoView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _rootObjects, _nameText, _descriptionText, _membersText, _scoreText, _requiredLevelText,
                _activityText, _teamTypeText, _teamLogoView, _editButtonHolder, _joinButtonHolder, _leaveButtonHolder,
                _editButton, _joinButton, _leaveButton, _membersScroll, _membersRoot, _memberViewTemplate,
                _contextBubble);
}

void TeamInfoView::OnStart() {
    ReplaceOnClick(_closeButton.Get(), this, &TeamInfoView::Hide);
    // The three team buttons pass the stored team, so they act on the one last given to
    // ShowTeamInfo.
    ReplaceOnClick(_editButton.Get(), this, [this] {
        if (_editButtonCallback) _editButtonCallback(_teamPublicInfo);
    });
    ReplaceOnClick(_joinButton.Get(), this, [this] {
        if (_joinButtonCallback) _joinButtonCallback(_teamPublicInfo);
    });
    ReplaceOnClick(_leaveButton.Get(), this, [this] {
        if (_leaveButtonCallback) _leaveButtonCallback(_teamPublicInfo);
    });
}

void TeamInfoView::Setup(std::string uid, TeamCallback editButtonCallback, TeamCallback joinButtonCallback,
                         TeamCallback leaveButtonCallback, MemberCallback adminCallback, MemberCallback kickCallback) {
    _uid = std::move(uid);
    _editButtonCallback = std::move(editButtonCallback);
    _joinButtonCallback = std::move(joinButtonCallback);
    _leaveButtonCallback = std::move(leaveButtonCallback);
    _adminCallback = std::move(adminCallback);
    _kickCallback = std::move(kickCallback);
    // Passes copies; the card keeps its own callbacks.
    _contextBubble->Setup(_adminCallback, _kickCallback);
}

void TeamInfoView::ShowTeamInfo(const TeamPublicInfo& teamPublicInfo, bool isMember,
                                const Chat::ChannelState* teamChannel) {
    // The roles are reset because the same card can show one team after another. Without a member
    // list, or when the viewer isn't in it, both stay false and the edit button is hidden.
    _isLeader = _isOwner = false;
    if (teamPublicInfo.Members) {
        for (const auto& member : *teamPublicInfo.Members) {
            if (std::string(member.Uid) != _uid) continue;
            _isLeader = _isLeader || member.IsAdmin;
            _isOwner = _isOwner || member.IsOwner;
        }
    }
    _teamPublicInfo = teamPublicInfo;
    _nameText->SetText(teamPublicInfo.Name);
    _descriptionText->SetText(teamPublicInfo.Description);
    _membersText->SetText(fmt::format("{}/{}", teamPublicInfo.MembersNumber, teamPublicInfo.MembersLimit));
    _scoreText->SetText(std::to_string(teamPublicInfo.Scores));
    _requiredLevelText->SetText(std::to_string(teamPublicInfo.RequiredLevel));
    _activityText->SetTextId(teamPublicInfo.GetActivityTextId());
    _teamTypeText->SetTextId(teamPublicInfo.GetTeamTypeTextId());
    _teamLogoView->Setup(teamPublicInfo.Thumbnail);

    for (Node* node : _rootObjects) node->SetActive(true);
    // Join and leave follow the caller's isMember, not the member list, which may be absent.
    _joinButtonHolder->SetActive(!isMember);
    _leaveButtonHolder->SetActive(isMember);
    _editButtonHolder->SetActive(_isLeader || _isOwner);
    FillMembers(teamChannel);
    // Set after FillMembers, which reads the old value to tell an opening from a refresh.
    _isShown = true;
}

// Replaces all rows. A null channel means no chat data: the rows then hide the lives sent and show
// only what the team record holds.
void TeamInfoView::FillMembers(const Chat::ChannelState* teamChannel) {
    // Walks a copy of the child list, since destroying children may change the original. Inactive
    // children are left alone.
    for (Node* child : std::vector(_membersRoot->Children()))
        if (child->IsActive()) child->Destroy();
    _membersScroll->SetVerticalFraction(1);

    std::vector<RPC::Teams::TeamMemberData> members;
    if (_teamPublicInfo.Members) members = *_teamPublicInfo.Members;
    // Sorts a copy by trophies, highest first, so the stored team keeps its order. Members with
    // equal trophies stay in their given order but still get different places: 90, 70, 70 become
    // places 1, 2 and 3.
    std::ranges::stable_sort(members, std::greater{}, &RPC::Teams::TeamMemberData::Trophies);
    int place = 0;
    for (const auto& member : members) {
        ++place;
        auto& row = _memberViewTemplate->Instantiate<TeamMemberView>(_membersRoot.Get());
        row.SetActive(true);
        TeamMemberInfo info;
        info.SetupTeamMemberData(member);
        if (teamChannel) {
            // The chat lists its members separately, so they are matched by uid. A member not
            // found there keeps the team data alone.
            const auto found = std::ranges::find(teamChannel->Members, std::string(member.Uid), &Chat::Member::UserId);
            if (found != teamChannel->Members.end()) info.Enrich(&found->User);
        }
        row.Setup(info, place, teamChannel != nullptr, info.Uid == _uid, Bind(this, &TeamInfoView::MemberClicked),
                  !_isShown);
        // On a refresh the open bubble still refers to a row that was just destroyed, so it is
        // moved to the new row of the same member.
        if (_contextBubble->IsShown() && _lastSelectedTeamMember == info.Uid) _contextBubble->ShowFor(row);
    }
}

// Opens the bubble only where the viewer has the higher rank: an owner may manage everyone else, a
// leader only plain members, and a plain member nobody.
void TeamInfoView::MemberClicked(TeamMemberView& row) {
    // Any click closes the open bubble first, including a click on a row that can't be managed.
    _contextBubble->Hide();
    const TeamMemberInfo& member = row.TeamMemberInfo;
    if (member.Uid == _uid) return;
    const bool mayManage = _isLeader || _isOwner;
    if (member.IsOwner || !mayManage || (member.IsLeader && !_isOwner)) return;
    _contextBubble->ShowFor(row);
    // Remembered by uid, because the row itself doesn't survive the next FillMembers.
    _lastSelectedTeamMember = member.Uid;
}

void TeamInfoView::Hide() {
    for (Node* node : _rootObjects) node->SetActive(false);
    _contextBubble->Hide();
    // Lets the rows slide in again at the next ShowTeamInfo.
    _isShown = false;
}

void TeamPublicInfoView::Describe(TypeBuilder<TeamPublicInfoView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button, _nameText, _membersText, _teamLogoView);
}

void TeamPublicInfoView::Setup(const TeamPublicInfo& teamPublicInfo,
                               std::function<void(const TeamPublicInfo&)> clickCallback) {
    // The handler holds copies of the team and the callback, so the row doesn't depend on the
    // caller's list staying alive.
    ReplaceOnClick(_button.Get(), this, [teamPublicInfo, clickCallback] {
        if (clickCallback) clickCallback(teamPublicInfo);
    });
    _nameText->SetText(teamPublicInfo.Name);
    _membersText->FormatSetArgs({teamPublicInfo.MembersNumber, teamPublicInfo.MembersLimit});
    _teamLogoView->Setup(teamPublicInfo.Thumbnail);
}

}  // namespace QFN
