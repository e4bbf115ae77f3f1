#pragma once

#include "match3/assist/AssistParams.h"

namespace QFN::Match3 {

/// What keeps the assist from helping at every turn. Part of the attempt's state, and carried on to the next level.
struct AssistCounters {
    /// How many more choices of a board, and how many more first passes, go without the full help.
    int GridHelpCoolDown = 0;
    int AutoMatchesCoolDown = 0;
    /// The classic assist's lucky boards since the last win.
    int LuckyMoveCounter = 0;
    /// A new board was set up, so the new assist starts its cool-downs afresh.
    bool ShouldResetCoolDowns = false;

    void SetupHelpCoolDown(const AssistParams& params) {
        GridHelpCoolDown = params.Constants->NewAssist.GridHelpCoolDown;
    }

    void SetupAutoMatchesCoolDown(const AssistParams& params) {
        const PBConfig::NewAssistConstants& tuning = params.Constants->NewAssist;
        AutoMatchesCoolDown =
            params.Aim.AimAtWinningLevel ? tuning.AutoMatchHelpCoolDown : tuning.AutoMatchHelpCoolDownOnLose;
    }

    /// For the developers' panel.
    [[nodiscard]] bool IsInGridHelpCoolDown(const AssistParams& params) const {
        const float lead = params.WinLossValueDiff();
        return lead < 0 && GridHelpCoolDown >= 1 &&
               (lead < params.Constants->NewAssist.SkipGridHelpCoolDownThreshold || !params.Aim.AimAtWinningLevel);
    }
};

}  // namespace QFN::Match3
