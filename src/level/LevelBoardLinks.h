#pragma once

#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"

namespace QFN {

/// Answers the board for the level, its boosters, lessons, analytics and live event, which the board does not know. A
/// service of the level, registered in its context as `Match3::ILevelRules`, `ILevelEvents` and `IBoardEventLooks`; it
/// looks each collaborator up when asked, since the level's event and reporter are made anew for each level.
class LevelBoardLinks final : public ContextService,
                              public Match3::ILevelRules,
                              public Match3::ILevelEvents,
                              public Match3::IBoardEventLooks {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] std::vector<std::string> EligibleBoosts(const Level& level) const override;
    [[nodiscard]] bool IsLevelBusyWithTutorial(const Level& level) const override;
    [[nodiscard]] bool IsInfiniteBoosterActive(std::string_view booster) const override;
    void ReportStuckEvent(std::string_view action) override;

    void Setup(Level& level) override;
    [[nodiscard]] bool IsCollectRace() const override;
    [[nodiscard]] bool HasGameEvent() const override;
    [[nodiscard]] bool HasRaces() const override;
    void AddGameEventScore(int score) override;
    void AddRaceScore(int score) override;

    std::optional<std::pair<Match3::TileKinds, std::string>> PickTileReskin(const Level& level) override;
    [[nodiscard]] std::shared_ptr<const Sprite> ReskinSprite(const std::string& spriteName) const override;
    [[nodiscard]] std::optional<Asset<Sprite>> EventCellBackground(int index) const override;
    void RefreshEventIcon(Node& view) override;

private:
    Ref<IContext> _context;
};

}  // namespace QFN
