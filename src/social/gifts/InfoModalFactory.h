#pragma once

#include <functional>
#include <string>

#include <array>
#include "base/Enum.h"
#include "engine/runtime/Object.h"

namespace QFN {

class IModalsBuilder;
class ILocalizationManager;

QFN_ENUM(InfoModalType, int, SendActionSuccess, AcceptActionSuccess, AskActionSuccess, GiftActionFail);

/// The title and message of one of the gift pop-ups, already in the player's language.
struct InfoModalData {
    std::string TitleLocalizationUid;
    std::string MessageLocalizationUid;
};

/// The small pop-ups of the gift actions: sending, accepting and asking for gifts, and the gift limit. Their texts are
/// taken in the language of the moment that the factory is made, at login. Owned by the app context.
class InfoModalFactory : public Object {
public:
    /// Gets the generic pop-up's button: 0 for close and 1 for OK.
    using Callback = std::function<void(int)>;

    InfoModalFactory(IModalsBuilder& modalsBuilder, const ILocalizationManager& localization);

    [[nodiscard]] const InfoModalData& DataOf(InfoModalType type) const { return _modalConfig.at(ToUnderlying(type)); }
    /// The gift limit, at once; OK closes it.
    void ShowFailActionModal(Callback callback);

private:
    std::array<InfoModalData, 4> _modalConfig;
    IModalsBuilder& _modalsBuilder;
};

}  // namespace QFN
