/*
 * Adds the component types of the teams, their chat and the question of the day to the registry
 * that the caller passes in. The calls are grouped by area, and nothing is kept here once they are
 * done.
 */
#include "social/teams/TeamTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "platform/qr/QrCodeReader.h"
#include "social/ranks/TimelineCategoriesTabs.h"
#include "social/teams/ActivityRewardsManager.h"
#include "social/teams/ui/IceBreakerViews.h"
#include "social/teams/ui/NoTeamTabs.h"
#include "social/teams/ui/SocialOverlays.h"
#include "social/teams/ui/SocialViewPresenter.h"
#include "social/teams/ui/TabButton.h"
#include "social/teams/ui/TeamForms.h"
#include "social/teams/ui/TeamInfoViews.h"
#include "social/teams/ui/TeamLogos.h"
#include "social/teams/views/AskForLivesView.h"
#include "social/teams/views/AsyncGif.h"
#include "social/teams/views/AttachmentScreen.h"
#include "social/teams/views/BaseMessageView.h"
#include "social/teams/views/IAPSharedMessageView.h"
#include "social/teams/views/InterfaceUtilities.h"
#include "social/teams/views/MessageViewFactory.h"
#include "social/teams/views/Reactions.h"
#include "social/teams/views/SystemMessageView.h"
#include "social/teams/views/TeamChatView.h"

namespace QFN {

// The types are template arguments, so a new component needs both its header above and its name in
// one of these lists.
void RegisterTeamTypes(TypeRegistry& registry) {
    registry.Add<ActivityRewardsManager, TimelineCategoriesTabs, QrCodeReaderViewPresenter>();
    registry
        .Add<SocialViewPresenter, TeamsLogoConfig, TeamLogoView, TeamLogoSelectionScreen, DialogScreen, ErrorScreen>();
    // NoTeamBaseTabView is not listed: it serves as the base that JoinTeamView, SearchTeamView and
    // CreateTeamView name in their Describe.
    registry.Add<BrowseTeamView, JoinTeamView, SearchTeamView, CreateTeamView, TeamDataView, TeamEditScreen>();
    registry.Add<TeamInfoView, TeamMemberView, TeamMemberContextSpeechBubble, TeamPublicInfoView>();
    // AnswerView belongs here as well as the panel and the screen, because the screen creates its
    // rows from a template as that type.
    registry.Add<IceBreakerPanel, IceBreakerScreen, AnswerView>();
    registry.Add<TeamChatView, MessageViewFactory, BaseMessageView, AskForLivesView, IAPSharedMessageView,
                 SystemMessageView, AttachmentScreen, AsyncGif, SingleTouchScrollRect>();
    registry
        .Add<ReactionsConfig, MessageReactionsView, MessageReactionView, ReactionsDialog, ReactionsDialogReactionView,
             MessageActionsDialog, MessageContextDialog, AttachmentMessageInteractions>();
}

}  // namespace QFN
