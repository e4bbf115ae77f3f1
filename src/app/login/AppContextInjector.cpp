/*
 * Passes the context to classes that take it through static calls.
 */
#include "app/login/AppContextInjector.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/resources/ResourceViews.h"
#include "core/analytics/Analytics.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "net/tester/RpcCommandsTester.h"
#include "saved_game/GameSerializer.h"

namespace QFN {

void AppContextInjector::Inject(IContext& context) {
    ContextedUiBehaviour::SetupRootContext(&context);
    GenericGameObjectLoader::SetupRootContext(context);
    // The callback looks the player up at each call, in the context it is handed, so it can be set
    // before a player exists; until then it answers nullopt.
    RpcCommandsTester::SetContext(context, [](IContext& current) -> std::optional<Bytes> {
        const auto players = current.TryResolve<IPlayerManager>();
        if (!players || !players->HasPlayer()) return std::nullopt;
        return GameSerializer::Serialize(players->Player().PlayerDO());
    });
    Analytics::InitializeWithContext(context);
}

}  // namespace QFN
