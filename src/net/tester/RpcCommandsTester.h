#pragma once

#include <functional>
#include <optional>

#include "base/OrderedMap.h"
#include "base/Strings.h"
#include "core/context/IContext.h"
#include "engine/system/FileSystem.h"

namespace QFN {

/// Sends scripted commands through the running game's channel on behalf of several users; see TesterScript.h. It checks
/// no reply. Owned by a developer's tool or a test; a run goes on without it, until the game restarts.
class RpcCommandsTester {
public:
    /// The player's save as the server keeps it, or none before there is a player.
    using SaveSource = std::function<std::optional<Bytes>(IContext&)>;

    /// The app hands over each app context, and the way to read the player's save in it for "SaveGameCommandV2";
    /// without one, a script cannot send that command.
    static void SetContext(IContext& context, SaveSource currentSave = {}) {
        _context = &context;
        _currentSave = std::move(currentSave);
    }

    /// Lists the folder's "*.rpcs" files, each named up to its first dot. Throws for a name that occurs twice, and
    /// when there is no context.
    void Load(const Path& scriptFolderPath);
    [[nodiscard]] std::vector<std::string> AllScriptNames() const;
    [[nodiscard]] bool HasScript(std::string_view scriptName) const { return _scripts.contains(scriptName); }

    /// Starts a worker for each user. One whose command cannot be made ends there, and the run then never completes.
    /// The last callback reports a script that could not be read.
    void RunScript(std::string_view scriptName, std::function<void(float)> portionDoneCallback,
                   std::function<void()> completeCallback, const std::function<void()>& exceptionCallback) const;

private:
    static inline Ref<IContext> _context;
    static inline SaveSource _currentSave;

    OrderedMap<std::string, Path> _scripts;
};

}  // namespace QFN
