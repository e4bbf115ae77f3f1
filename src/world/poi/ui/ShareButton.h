// The share button of a photo feed's item.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class FirebaseManager;
class IAccountManager;
class IEventDispatcher;
class ILocalizationManager;
class ITimeController;
class POIContentBase;

/// A point of interest was shared.
struct POIShareClickEvent : EventSingleton<POIShareClickEvent> {};

/// Shares a link to the item's point of interest, with a message that names a signed-in player. A share that went
/// through leaves the button off for that story, so that each counts once; the feed hands its entries on to other
/// stories, and for a story not shared from it the button is on again.
class ShareButton : public Component {
public:
    static void Describe(TypeBuilder<ShareButton>& type);

    void Init(IContext& context);
    void Setup(const POIContentBase& content);
    void OnButtonPressed();

    [[nodiscard]] const std::string& Message() const { return _message; }

private:
    void OnShared(bool success);

    Ref<Button> _button;
    Service<ILocalizationManager> _localization;
    Service<IAccountManager> _accountManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<FirebaseManager> _links;
    Service<ITimeController> _clock;
    /// Whether the button may be pressed for the story shown now.
    void RefreshInteractable();

    std::string _contentUid, _entityUid, _shareUrl, _message;
    /// The story whose share is under way, if one is, and its point of interest.
    std::optional<std::string> _sharing;
    std::string _sharingEntityUid;
    std::vector<std::string> _shared;
};

}  // namespace QFN
