#pragma once

#include "config_records/ScoreRecords.h"
#include "core/context/IContext.h"
#include "match3/model/Stage.h"

namespace QFN {

class IConfig;
class UpdatedConfigs;

/// By how much each stage multiplies the scores. Owned by the app context.
class ScoreMultiplierProvider : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    [[nodiscard]] float GetScoreStageMult(Stage stage) const;

private:
    void SetupScoreMultipliers(IConfig& config, const UpdatedConfigs& updatedConfigs);

    PBConfig::ScoreMultipliers _scoreMultipliers;
};

}  // namespace QFN
