#pragma once

#include "config/ConfigDictionary.h"
#include "config_tables/SystemTables.h"
#include "core/commands/CommandBase.h"

namespace QFN {

/// Compares the app's version with those that the configs name for this platform, and asks or makes the player update.
/// Owned by its command.
class GameUpdateEvaluator : public Object {
public:
    /// Two to four numbers. No version is below every version.
    using Version = std::optional<std::vector<int>>;

    struct AppVersion {
        Version Current;
        Version Required;
        FBConfig::GameUpdateConfig Config;
    };

    enum class Method { None, Optional, Force };

    explicit GameUpdateEvaluator(IContext& context) : _context(&context) {}

    /// The first version inside the text.
    [[nodiscard]] static Version ParseVersion(std::string_view text, Version fallback = {});
    /// This platform's entries, the newest last.
    [[nodiscard]] static std::vector<AppVersion> GetAppVersionsArray(
        const ConfigDictionary<FBConfig::GameUpdateConfig>& records);

    /// Whether there is a pop-up to show.
    bool Evaluate();
    [[nodiscard]] Method GetMethod() const { return _method; }
    /// The finalizer runs once an optional update is answered, and never for a forced one.
    void ShowUpdateDialog(std::function<void()> finalizer);
    void UpdateApp() const;

private:
    Ref<IContext> _context;
    FBConfig::GameUpdateConfig _target;
    Method _method = Method::None;
};

/// The step of the start-up that a forced update never lets end.
class GameUpdateValidatorCommand : public CommandBase {
public:
    GameUpdateValidatorCommand();

private:
    void CommandExecutionStart(IContext& context) override;

    std::optional<GameUpdateEvaluator> _evaluator;
};

}  // namespace QFN
