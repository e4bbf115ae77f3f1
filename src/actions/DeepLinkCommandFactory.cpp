/*
 * Turns a link's type and data into the command that carries it out. Commands either take the
 * link's data or parameters in their constructor, or are made empty and then filled through
 * `FromParameters`.
 */
#include "actions/DeepLinkCommandFactory.h"

#include "economy/gifts/AwardGiftCommand.h"
#include "social/inbox/FriendsInbox.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "ui/deeplink/DeepLinkCommands.h"
#include "world/poi/ShareInstallCommands.h"

namespace QFN::Deeplink {
namespace {

// `Command` needs a default constructor and a `Deserialize` that accepts the link's parameters.
template <class Command>
CommandPtr FromParameters(const DeepLinkData& data) {
    auto command = std::make_shared<Command>();
    command->Deserialize(data.Params);
    return command;
}

}  // namespace

CommandPtr DeepLinkCommandFactory::MakeCommand(DeepLinkType type, const DeepLinkData& data) {
    switch (type) {
        // A link of no type is no error: callers get null and must check before they run it.
        case DeepLinkType::None: return nullptr;
        case DeepLinkType::Promo: return std::make_shared<DeeplinkPromoCommand>(data);
        // A friend's invitation asks its sender for friendship.
        case DeepLinkType::Invite: return FromParameters<AcceptFriendInviteCommand>(data);
        case DeepLinkType::BuddyGift: return std::make_shared<AcceptBuddyGiftCommand>(data.Params);
        case DeepLinkType::GenericGift: return FromParameters<AwardGiftCommand>(data);
        case DeepLinkType::PoiShare: return FromParameters<AcceptPoiShare>(data);
        case DeepLinkType::ArtSelfieShareInstall: return FromParameters<InstallFromArtSelfieShare>(data);
        case DeepLinkType::Modal: return std::make_shared<DeepLinkOpenModalCommand>(data);
        // A type without a case throws instead of giving null, so each new link type needs its
        // case above.
        default: throw std::out_of_range(fmt::format("<color=red>Command not found for type '{}'</color>", type));
    }
}

}  // namespace QFN::Deeplink
