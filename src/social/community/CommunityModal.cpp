/*
 * Turns taps on the community buttons into opened web pages. The presenter knows the buttons and
 * raises one signal for each, while the controller listens to these signals and knows the
 * addresses, so neither needs the other's details. OnSetView makes the connection once the
 * controller has its view, and the link opener comes from the context.
 */
#include "social/community/CommunityModal.h"

#include "core/context/AppInterfaces.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace QFN {

void CommunityViewPresenter::Describe(TypeBuilder<CommunityViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_fbButton, _forumButton, _twitterButton, _instaButton, _youtubeButton);
}

void CommunityViewPresenter::OnStart() {
    // Pairs each button with the signal it raises, so a new button needs a row here, a signal in
    // the interface and a handler in the controller.
    const std::pair<Ref<Button>, Signal<>*> buttons[] = {{_fbButton, &OnFB},
                                                         {_forumButton, &OnForum},
                                                         {_twitterButton, &OnTwitter},
                                                         {_instaButton, &OnInstagram},
                                                         {_youtubeButton, &OnYoutube}};
    // A button the template lacks is skipped. The handler copies the pointer to the signal, not
    // the pair, because this table is gone when OnStart returns; the signal itself is a member of
    // the presenter.
    for (const auto& [button, event] : buttons)
        if (button) ReplaceOnClick(button.Get(), this, [event] { (*event)(); });
}

void CommunityScreenController::OnInitializeByContext(IContext& context) { _urlOpener = context.Link<IUrlOpener>(); }

void CommunityScreenController::OnSetView() {
    View->OnFB.Add(this, &CommunityScreenController::OnFBClicked);
    View->OnForum.Add(this, &CommunityScreenController::OnForumClicked);
    View->OnInstagram.Add(this, &CommunityScreenController::OnInstaClicked);
    View->OnTwitter.Add(this, &CommunityScreenController::OnTwitterClicked);
    View->OnYoutube.Add(this, &CommunityScreenController::OnYoutubeClicked);
}

void CommunityScreenController::OnFBClicked() { _urlOpener->OpenUrl(FacebookUrl); }
void CommunityScreenController::OnForumClicked() { _urlOpener->OpenUrl(ForumUrl); }
void CommunityScreenController::OnTwitterClicked() { _urlOpener->OpenUrl(TwitterUrl); }
void CommunityScreenController::OnInstaClicked() { _urlOpener->OpenUrl(InstagramUrl); }
void CommunityScreenController::OnYoutubeClicked() { _urlOpener->OpenUrl(YoutubeUrl); }

}  // namespace QFN
