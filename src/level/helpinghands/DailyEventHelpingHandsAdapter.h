// The helping-hands picture in the daily tour's pop-up: the sight that the tour's won letters colour in, with the
// biplane that flies over it once the word is found.
#pragma once

#include "liveops/daily/ui/DailyEventContentViews.h"

namespace QFN {

class HelpingHandsContentController;
class Rig;

/// Drives the picture from the tour's progress, as the jigsaw's adapter drives the jigsaw.
class DailyEventHelpingHandsAdapter final : public DailyEventRevealAdapter {
public:
    static constexpr float MIN_REFRESH_DELAY = 1;
    static void Describe(TypeBuilder<DailyEventHelpingHandsAdapter>& type);
    void PlayRevealSFX();

private:
    void SetAtOnce(float progress) override;
    void ResetPicture() override;
    [[nodiscard]] float ShownRatio() const override;
    [[nodiscard]] int TotalPieces() const override;
    [[nodiscard]] int ShownPieces() const override;
    void RevealOnePiece() override;
    void FinishPicture() override;
    void PlayRevealSound() override { PlayRevealSFX(); }
    [[nodiscard]] float MinRefreshDelay() const override { return MIN_REFRESH_DELAY; }
    void ShowWhenEnabled(float progress) override;
    void OnRefresh() override;
    void OnProgressChanged() override;
    void OnProgressReapplied(float progress) override;

    std::string _revealSFX = "CollectReward";
    Ref<HelpingHandsContentController> _helpingHandsAnimController;
    Ref<Rig> _biplaneSk;
    std::string _biplaceIdleAnim = "Plane_Flight_VIP";
};

}  // namespace QFN
