// The team card of the social pop-up, its member rows with the admin bubble, and the team row of the no-team lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "social/teams/TeamInfo.h"

namespace QFN {

namespace Chat {
struct ChannelState;
}

class AsyncAvatar;
class Button;
class Image;
class LocalizedTextPro;
class ScrollView;
class TeamLogoView;
class Template;
class Text;

/// One member of a team card: place, avatar, name, trophies, and in the player's own team the lives sent.
class TeamMemberView : public Component {
public:
    using ClickCallback = std::function<void(TeamMemberView&)>;

    static void Describe(TypeBuilder<TeamMemberView>& type);

    void Setup(const QFN::TeamMemberInfo& teamMemberInfo, int place, bool showHelps, bool isLocal,
               ClickCallback clickCallback, bool introAnimation);
    /// Lower rows start farther out and arrive later.
    void PlayIntroAnimation(int index);

    QFN::TeamMemberInfo TeamMemberInfo;

protected:
    void OnStart() override;

private:
    Ref<Text> _name;
    Ref<LocalizedTextPro> _helpsText;
    Ref<Node> _helpsHolder, _adminBadgeHolder, _ownerBadgeHolder, _otherBackground, _localBackground;
    Ref<Text> _scoreText, _placeText;
    Ref<AsyncAvatar> _avatar;
    std::vector<Asset<Sprite>> _placeSprites;
    Ref<Image> _placeImage;
    Ref<Node> _root;
    float _baseLength = 0.25f, _lengthPerIndex = 0.05f, _baseDistance = 300, _distancePerIndex = 60;
    Ease _animationEase = Ease::OutSine;
    Ref<Button> _actionButton;
    ClickCallback _clickCallback;
};

/// The bubble over a member row that lets an owner or admin grant or remove admin rights, or kick.
class TeamMemberContextSpeechBubble : public Component {
public:
    using MemberCallback = std::function<void(const TeamMemberInfo&)>;

    static void Describe(TypeBuilder<TeamMemberContextSpeechBubble>& type);

    void Setup(MemberCallback adminButtonCallback, MemberCallback kickButtonCallback);
    void ShowFor(TeamMemberView& teamMemberView);
    void Hide();
    [[nodiscard]] bool IsShown() const { return _isShown; }
    [[nodiscard]] TeamMemberView* Row() const { return _teamMemberView.Get(); }

protected:
    void OnStart() override;
    void Update() override;

private:
    void MoveToRow();

    Ref<Node> _holder, _anchorRoot;
    Ref<Button> _promoteButton, _depromoteButton, _kickButton, _closeButton;
    Vec2 _offset{0, 0};
    MemberCallback _adminButtonCallback, _kickButtonCallback;
    Ref<TeamMemberView> _teamMemberView;
    bool _isShown = false;
};

/// One team: its figures, the buttons that fit the viewer, and its members by trophies.
class TeamInfoView : public Component {
public:
    using TeamCallback = std::function<void(const TeamPublicInfo&)>;
    using MemberCallback = std::function<void(const TeamMemberInfo&)>;

    static void Describe(TypeBuilder<TeamInfoView>& type);

    void Setup(std::string uid, TeamCallback editButtonCallback, TeamCallback joinButtonCallback,
               TeamCallback leaveButtonCallback, MemberCallback adminCallback, MemberCallback kickCallback);
    /// `teamChannel` is the chat of the player's own team, or none for another team.
    void ShowTeamInfo(const TeamPublicInfo& teamPublicInfo, bool isMember, const Chat::ChannelState* teamChannel);
    void Hide();
    [[nodiscard]] bool IsShown() const { return _isShown; }

protected:
    void OnStart() override;

private:
    void FillMembers(const Chat::ChannelState* teamChannel);
    void MemberClicked(TeamMemberView& row);

    Ref<Button> _closeButton;
    std::vector<Ref<Node>> _rootObjects;
    Ref<Text> _nameText, _descriptionText, _membersText, _scoreText, _requiredLevelText;
    Ref<LocalizedTextPro> _activityText, _teamTypeText;
    Ref<TeamLogoView> _teamLogoView;
    Ref<Node> _editButtonHolder, _joinButtonHolder, _leaveButtonHolder;
    Ref<Button> _editButton, _joinButton, _leaveButton;
    Ref<ScrollView> _membersScroll;
    Ref<Node> _membersRoot;
    Asset<Template> _memberViewTemplate;
    Ref<TeamMemberContextSpeechBubble> _contextBubble;

    TeamPublicInfo _teamPublicInfo;
    TeamCallback _editButtonCallback, _joinButtonCallback, _leaveButtonCallback;
    MemberCallback _kickCallback, _adminCallback;
    std::string _uid;
    bool _isLeader = false, _isOwner = false;
    std::string _lastSelectedTeamMember;
    bool _isShown = false;
};

/// One team of the join and search lists.
class TeamPublicInfoView : public Component {
public:
    static void Describe(TypeBuilder<TeamPublicInfoView>& type);

    void Setup(const TeamPublicInfo& teamPublicInfo, std::function<void(const TeamPublicInfo&)> clickCallback);

private:
    Ref<Button> _button;
    Ref<Text> _nameText;
    Ref<LocalizedTextPro> _membersText;
    Ref<TeamLogoView> _teamLogoView;
};

}  // namespace QFN
