#pragma once

#include "core/commands/CommandBase.h"
#include "ui/framework/ModalsType.h"
#include "util/RewardsUtility.h"

namespace QFN {

/// What a gift link does: has the server mark the gift that the link names as used by this player, and if it was not,
/// credits what the server issued for it and shows it. The command ends at once; the award follows when the server
/// answers, for as long as the context lives.
class AwardGiftCommand : public CommandBase {
public:
    void Deserialize(const Data::Map& parameters) override;
    /// Credits what a gift link pays, its event scores and trophies among them, and answers what its pop-up shows: what
    /// no running event or board could take is left out.
    static RewardMap Award(IContext& context, const RewardMap& reward);

private:
    struct Gift {
        RewardMap reward;
        std::string title, subtitle, message;
        ShowMode showMode = ShowMode::Delayed;
    };

    void CommandExecutionStart(IContext& context) override;
    static void FilterRewards(IContext& context, RewardMap& reward);
    /// A link that names no gift of the server's pays nothing, and says so as one whose reward cannot be read does.
    static void ReportUnissued(std::string_view link);
    static void ExecuteAward(IContext& context, const Gift& gift);

    Gift _gift;
    std::string _rawReward, _explicitUid;
};

}  // namespace QFN
