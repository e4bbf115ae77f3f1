// Any bytes are either refused or give a player whose record can be read, snapshot and saved again without change.
#include "account/level/LastLevelPlayedData.h"
#include "account/login/LoginAnswer.h"
#include "codec/Schema.h"
#include "saved_game/GameSerializer.h"

using namespace QFN;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan bytes(data, size);
    (void)LastLevelPlayedData::FromText(ToBase64(bytes)).ToText();

    RPC::Core::Login answer;
    answer.ResponseStatus.ServerTime = 1800000000;
    answer.VIPCoinsValidation.emplace();
    try {
        answer.SavedGame = GameSerializer::Deserialize(bytes);
    } catch (const Codec::CodecError&) {
        return 0;
    }
    const std::shared_ptr<Player> player = LoginAnswer::CreatePlayer(answer);
    player->RefreshTiersProgression();
    (void)player->IsDailyEventCompleted("tour");
    (void)LoginAnswer::TryGetPlayerProgress(player->PlayerDO(), {});

    const Bytes saved = GameSerializer::Serialize(player->PlayerDO());
    if (GameSerializer::Serialize(GameSerializer::Snapshot(player->PlayerDO())) != saved) std::abort();
    // What was saved must always load.
    (void)Player(GameSerializer::Deserialize(saved));
    return 0;
}
