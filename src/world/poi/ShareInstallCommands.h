// What a shared link reports when it brought a new player: the install is credited to the link. Neither grants
// anything.
#pragma once

#include "core/commands/CommandBase.h"

namespace QFN {

/// A point of interest's item shared by another player: "poi_uid" and "from_uid" of the link.
class AcceptPoiShare : public CommandBase {
public:
    void Deserialize(const Data::Map& data) override;

private:
    void CommandExecutionStart(IContext& context) override;

    std::string _poiUid, _senderUid;
};

/// An art selfie shared by another player.
class InstallFromArtSelfieShare : public CommandBase {
private:
    void CommandExecutionStart(IContext& context) override;
};

}  // namespace QFN
