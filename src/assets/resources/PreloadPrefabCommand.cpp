/*
 * Runs one asset load as a command, which ends when the load does.
 */
#include "assets/resources/PreloadPrefabCommand.h"

#include "assets/IAssetsManager.h"
#include "engine/scene/Template.h"

namespace QFN {

PreloadPrefabCommand::PreloadPrefabCommand(std::string name) : _name(std::move(name)) { MaxExecutionTimeInternal = 50; }

void PreloadPrefabCommand::CommandExecutionStart(IContext& context) {
    const auto finish = [this](const IAssetLoaded<Template>& loaded) {
        // A load can end without an error and still bring nothing, which has to fail the command
        // too.
        loaded.Get() ? Succeed() : Fail(fmt::format("There is no template {}", _name));
    };
    context.Resolve<IAssetsManager>()
        .LoadAsync<Template>(_name)
        .Then(this, finish)
        .Catch(this, [this](const std::exception& error) { Fail(error.what()); });
}

}  // namespace QFN
