// The community pop-up: five buttons, each of which opens one of the players' meeting places on the web.
#pragma once

#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Button;
class IUrlOpener;

class ICommunityViewPresenter : public ModalsViewPresenter {
public:
    Signal<> OnFB, OnForum, OnTwitter, OnInstagram, OnYoutube;
};

class CommunityViewPresenter : public ICommunityViewPresenter {
public:
    static void Describe(TypeBuilder<CommunityViewPresenter>& type);

protected:
    void OnStart() override;

private:
    Ref<Button> _fbButton, _forumButton, _twitterButton, _instaButton, _youtubeButton;
};

/// The pop-up "Community", which a link opens by that name.
class CommunityScreenController : public BaseModalsController<ICommunityViewPresenter> {
public:
    static constexpr auto FacebookUrl = "https://www.facebook.com/";
    static constexpr auto ForumUrl = "https://www.quillfen.com/";
    static constexpr auto TwitterUrl = "https://twitter.com/";
    static constexpr auto InstagramUrl = "https://www.instagram.com/";
    static constexpr auto YoutubeUrl = "https://www.youtube.com/";

private:
    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;

    void OnFBClicked();
    void OnForumClicked();
    void OnTwitterClicked();
    void OnInstaClicked();
    void OnYoutubeClicked();

    Service<IUrlOpener> _urlOpener;
};

}  // namespace QFN
