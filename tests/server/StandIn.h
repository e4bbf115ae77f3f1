#pragma once

#include <gtest/gtest.h>

#include <httplib.h>

#include "config_catalog/ConfigList.h"
#include "config_tables/ManifestTables.h"
#include "rpc/CoreMessages.h"
#include "rpc/FormChecksum.h"
#include "rpc/RpcSerializer.h"
#include "saved_game/GameSerializer.h"
#include "server/StandInServer.h"
#include "support/LedgerItems.h"

namespace QFN {

/// The stand-in server on a free port, with a data and a content folder of its own, and the ways to talk to it
/// as the game does.
class StandIn : public testing::Test {
protected:
    httplib::Client Client() { return httplib::Client("127.0.0.1", server->Port()); }
    Server::Backend& Backend() { return server->GetBackend(); }

    std::string BatchOf(std::shared_ptr<RPC::Command::CommandBase> message) {
        RPC::Batch::CommandBatch batch;
        batch.Payload = {.Country = country, .Uid = uid, .DeviceUid = device, .Session = DeviceKey()};
        batch.Commands["Command"] = std::move(message);
        return std::string(AsText(RpcSerializer::Serialize(batch)));
    }

    /// The reply to a message whose members are given in pairs: `Ask<Login>(&Login::FbId, "id")`.
    template <class Message>
    Message Ask(const auto&... membersAndValues) {
        const auto message = std::make_shared<Message>();
        message->Id = ++lastId;
        Fill(*message, membersAndValues...);
        const auto reply = RpcSerializer::Deserialize(AsBytes(Client().Put("/rpc/v2", BatchOf(message), "")->body));
        EXPECT_GT(reply.Commands.at("Command")->ResponseStatus.ServerTime, 0);
        return dynamic_cast<Message&>(*reply.Commands.at("Command"));
    }
    static void Fill(auto&) {}
    static void Fill(auto& message, auto member, const auto& value, const auto&... rest) {
        message.*member = value;
        Fill(message, rest...);
    }

    RPC::Core::SaveGame Save(int stars, bool isForced = false, int vipSpent = 0) {
        PBGame::PBPlayer player;
        player.Wallet.emplace().WalletCurrency["vip"].Spent = vipSpent;
        const auto city = player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
        city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = stars;
        return Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player),
                                        &RPC::Core::SaveGame::IntentionalForceSave, isForced);
    }
    /// Serves the cities, each with one level "<city>1", and the wonders, and saves a game in which each is done: its
    /// level won at every stage, each wonder inaugurated.
    RPC::Core::SaveGame SaveDone(const std::vector<std::string>& cities, const std::vector<std::string>& wonders) {
        Data::Map levels, placeables;
        PBGame::PBPlayer player;
        for (const std::string& city : cities) {
            levels[city + "1"] = Data::Map{{"LocationUid", city}};
            const auto state = std::make_shared<PBGame::LevelState>();
            state->SourceUid = city + "1";
            state->Stage = 3;
            auto& kept = player.Locations[city];
            if (!kept) kept = std::make_shared<PBGame::PBLocation>();
            kept->LevelStates.push_back(state);
        }
        for (const std::string& wonder : wonders) {
            placeables[wonder] = Data::Map{{"LocationUid", cities.empty() ? "" : cities.front()}};
            player.Placeables[wonder] = std::make_shared<PBGame::PBMapPlaceable>(wonder, 0, true);
        }
        Serve("LevelConfig", Data(std::move(levels)).ToJson());
        Serve("MapPlaceableConfig", Data(std::move(placeables)).ToJson());
        return Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameSerializer::Serialize(player));
    }
    int StoredStars() {
        return Ask<RPC::Core::Login>().SavedGame.value().Locations.at("paris")->LevelStates.at(0)->Stage;
    }
    int VIPCoins() { return Ask<RPC::Core::Login>().VIPCoinsValidation.value().VIPCoins; }

    /// The answer of one method.
    Data Call(std::string_view method, const Data::Map& params) {
        return Form(Data(Data::Map{{std::string(method), params}}).ToJson())[method];
    }
    /// Ann, the caller at the start, asks `other` for friendship, and `other` says yes.
    void BefriendAnn(const std::string& other) {
        const std::string ann = std::exchange(uid, other);
        Call("social.getFriends", {});
        uid = ann;
        Call("social.addFriendRequest", {{"friend_id", other}});
        uid = other;
        Call("social.addFriendRequest", {{"friend_id", ann}});
        uid = ann;
    }
    /// The store's sheet has its Buy of the product with that store id, under the order's id.
    Data Charge(std::string_view product, std::string_view order) {
        return Call("store.charge", {{"product", product}, {"order_id", order}});
    }
    /// Signs in with the account's password, which the first sign-in sets.
    Data SignIn(std::string_view provider, std::string_view account, std::string_view password = "correct horse") {
        return Call("identity.signIn",
                    {{"provider", provider}, {"account", account}, {"password", password}, {"create", true}});
    }

    Data Form(std::string_view methods) {
        const std::string data =
            fmt::format(R"({{"rpc":{},"payload":{{"uid":{},"device_uid":{},"device_key":{},"country":{}}}}})", methods,
                        Data(uid).ToJson(), Data(device).ToJson(), Data(DeviceKey()).ToJson(), Data(country).ToJson());
        const Data answer = *Data::FromJson(
            Client().Post("/rpc", httplib::Params{{"data", data}, {"cksum", FormChecksum::Of(data)}})->body);
        EXPECT_EQ(answer["cksum"].AsString(), FormChecksum::Of(answer["data"].AsString()));
        return *Data::FromJson(answer["data"].AsString());
    }

    void Serve(std::string_view recordName, std::string_view records) {
        const ConfigListing listing = *ConfigListing::Find(recordName);
        files.Write(content.path / "Configs" / ConfigUtils::FileName(listing.Key(), "new"),
                    listing.Write(*Data::FromJson(records)));
        manifest.Metadata.push_back({.Uid = listing.Key(), .Hash = "new"});
        files.Write(content.path / "Configs" / ConfigUtils::ManifestFileName, manifest.SerializeToBinary());
    }

    /// The key that the device of `uid` proves it with: `key` where one is set, else the player's own.
    [[nodiscard]] std::string DeviceKey() const { return key.empty() ? KeyOf(uid) : key; }
    [[nodiscard]] static std::string KeyOf(std::string_view player) { return fmt::format("{:-<40}", player); }

    TemporaryFolder data, content;
    FileSystem files{{}, {}};
    FBConfig::ConfigsManifestT manifest;
    std::optional<StandInServer> server{StandInServer::Options{data.path, content.path}};
    std::string uid = "ann'; --", device = "phone", country;
    /// A device that speaks for `uid` with a key of its own, as one who only knows the uid would.
    std::string key;
    int lastId = 0;
};

}  // namespace QFN
