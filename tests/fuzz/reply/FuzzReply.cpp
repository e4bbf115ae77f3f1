// Whatever the server answers, every command of the batch completes, with a status that its sender can expect.
#include "base/Log.h"
#include "codec/Reflection.h"
#include "engine/runtime/Runtime.h"
#include "net/BatchCommand.h"
#include "net/commands/CoreCommands.h"
#include "net/commands/LedgerCommands.h"
#include "net/commands/SocialCommands.h"
#include "net/commands/StoreCommands.h"
#include "rpc/RpcSerializer.h"

using namespace QFN;

namespace {

template <class... Commands>
struct Batch {
    static PendingCommands Pending() {
        PendingCommands pending;
        (pending.insert_or_assign(Commands().GetName(), {.command = std::make_shared<Commands>()}), ...);
        return pending;
    }

    static Bytes FullReply() {
        RPC::Batch::CommandBatch reply;
        reply.ResponseStatus.Status = ResultType::Success;
        const auto add = [&]<class Message>(const std::string& name, Message message) {
            message.ResponseStatus.Status = ResultType::Success;
            reply.Commands[name] = std::make_shared<Message>(std::move(message));
        };
        (add(Commands().GetName(), Codec::Filled<decltype(Commands::Dto)>()), ...);
        return RpcSerializer::Serialize(reply);
    }
};

// The ledger's replies among them: the fetch of grants, and the purchase's and the gift link's, which carry a grant.
using Sent = Batch<LoginCommand, FetchAdminGiftsCommand, GetLeaderboardsCommand, GetFriendLevelResultsCommand,
                   FetchStealDataCommand, FetchGrantsCommand, PurchaseProductCommand, SocialUseLinkCommand>;

void Receive(ByteSpan body) {
    const PendingCommands pending = Sent::Pending();
    BatchCommand batch;
    batch.SetPendingCommands(pending);
    batch.Receive(body);
    for (const auto& [name, wrapper] : pending) {
        if (!wrapper.promise.IsResolved() || !(wrapper.command->IsSuccess() || wrapper.command->IsFailure()))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Runtime runtime;
    static const Bytes fullReply = Sent::FullReply();
    Receive({data, size});

    // The input also says where to damage a sound reply, which reaches deeper than bytes made from nothing.
    Bytes damaged = fullReply;
    for (size_t at = 0; at + 2 < std::min<size_t>(size, 12); at += 3)
        damaged[(data[at] << 8 | data[at + 1]) % damaged.size()] = data[at + 2];
    Receive(damaged);
    return 0;
}
