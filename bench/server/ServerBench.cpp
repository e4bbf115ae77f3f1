#include <benchmark/benchmark.h>

#include "rpc/CoreMessages.h"
#include "rpc/LedgerMessages.h"
#include "rpc/RpcSerializer.h"
#include "saved_game/GameSerializer.h"
#include "saved_game/LedgerMark.h"
#include "server/StandInServer.h"

namespace {

using namespace QFN;

/// What the built-in server adds to a run of the game.
void StartAndStop(benchmark::State& state) {
    const TemporaryFolder folder;
    for (auto _ : state) const StandInServer server({folder.path, folder.path});
}
BENCHMARK(StartAndStop)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A player of the server, whose device sends one command at a time as the game does.
class Player {
public:
    explicit Player(Server::Backend& backend) : _backend(backend) {}

    template <class Message>
    Message Ask(Message message) {
        message.Id = ++_lastId;
        RPC::Batch::CommandBatch batch;
        batch.Payload = {.Uid = "ann", .DeviceUid = "phone", .Session = std::string(40, 'k')};
        batch.Commands["Command"] = std::make_shared<Message>(std::move(message));
        const Server::Reply reply = _backend.Handle("PUT", "/rpc/v2", RpcSerializer::Serialize(batch));
        if (reply.status != 200) throw std::runtime_error(std::string(AsText(reply.body)));
        return dynamic_cast<Message&>(*RpcSerializer::Deserialize(reply.body).Commands.at("Command"));
    }

private:
    Server::Backend& _backend;
    int _lastId = 0;
};

/// A save that hands back so many signed records of the ledger (the game keeps the latest 512): those that the server
/// holds, as every save after the first does, or as many that it lacks, each of which it checks, as after a database
/// was put back from an older copy. The lacking ones bear a signature that fails, so that none is taken back and each
/// save checks them all again.
void SaveHandingBackRecords(benchmark::State& state) {
    const TemporaryFolder data, content;
    Server::Backend backend(data.path, content.path);
    Player ann(backend);
    ann.Ask(RPC::Core::Login());
    const auto count = static_cast<int>(state.range(0));
    const bool lacks = state.range(1) != 0;
    for (int gift = 0; gift < std::min(count, 512); ++gift) backend.GrantGift("ann", "bomb", 1);
    PBGame::PBPlayer game;
    PBGame::PBLedger& ledger = game.Ledger.emplace();
    const RPC::Ledger::FetchGrants fetched = ann.Ask(RPC::Ledger::FetchGrants());
    LedgerMark::HoldThrough(ledger, fetched.Through);
    for (int record = 0; record < count; ++record) {
        PBGame::PBGrant grant = fetched.Grants.at(static_cast<size_t>(record) % fetched.Grants.size());
        if (lacks) {
            grant.Id = fetched.Through + 1 + record;
            grant.Signature.back() ^= 1;
        }
        ledger.Records.push_back(std::move(grant));
    }
    RPC::Core::SaveGame save;
    save.Data = GameSerializer::Serialize(game);
    for (auto _ : state) ann.Ask(save);
    state.counters["records"] = static_cast<double>(count);
}
BENCHMARK(SaveHandingBackRecords)
    ->ArgsProduct({{0, 512, 20'000}, {0, 1}})
    ->ArgNames({"records", "lacked"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
