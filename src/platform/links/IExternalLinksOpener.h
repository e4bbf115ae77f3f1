#pragma once

namespace QFN {

/// Opens the game's pages outside the app. Resolved from the app context.
class IExternalLinksOpener {
public:
    virtual ~IExternalLinksOpener() = default;

    virtual void OpenFacebook() = 0;
    virtual void OpenFacebookGroup() = 0;
    virtual void OpenCommunityPage() = 0;
    virtual void OpenDiscordGroup() = 0;
    virtual void OpenInstagram() = 0;
    virtual void OpenSupport() = 0;
    virtual void OpenTermsOfService() = 0;
};

}  // namespace QFN
