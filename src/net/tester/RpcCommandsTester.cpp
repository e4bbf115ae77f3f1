#include "net/tester/RpcCommandsTester.h"

#include "base/Log.h"
#include "base/Random.h"
#include "core/device/MultiDevice.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Runtime.h"
#include "net/RpcComm.h"
#include "net/RpcCommandManager.h"
#include "net/RpcCommands.h"
#include "net/tester/TesterScript.h"

namespace QFN {
namespace {

/// Shared by the workers of one script.
struct Run {
    void ReportStep() {
        portionDone(static_cast<float>(++stepsDone) / static_cast<float>(script.GetTotalSteps()));
        if (stepsDone == script.GetTotalSteps()) complete();
    }

    Ref<IContext> context;
    RpcCommandsTester::SaveSource currentSave;
    TesterScript script;
    std::function<void(float)> portionDone;
    std::function<void()> complete;
    int64_t stepsDone = 0;
};

std::vector<RpcArgument> PreprocessCommandParams(Run& run, const std::string& userId, TesterCommand command) {
    const auto replace = [&](std::string_view placeholder, const RpcArgument& value) {
        std::ranges::replace(command.parameters, RpcArgument(std::string(placeholder)), value);
    };
    if (command.name == "LoginCommand") replace(TesterCommand::DefaultUid, userId);
    if (command.name == "SaveGameCommandV2") {
        std::optional<Bytes> save = run.currentSave ? run.currentSave(*run.context) : std::nullopt;
        if (!save) throw std::runtime_error("Need to login to use SaveGameCommandV2");
        replace(TesterCommand::DefaultSave, std::move(*save));
    }
    return std::move(command.parameters);
}

void Send(Run& run, const std::string& userId, const TesterCommand& command) {
    IContext& context = *run.context;
    const std::vector<RpcArgument> arguments = PreprocessCommandParams(run, userId, command);
    const int fingerprint = static_cast<int>(Random::Next());
    Log::Info("Sending Command {} fingerprint {}", command.name, fingerprint);

    // The game's own commands go first, or they would travel under the worker's user id.
    auto& manager = context.Resolve<RpcCommandManager>();
    manager.SendEverything();
    RpcCommands::Send(AllRpcCommands().at(command.name)(), arguments)
        .Catch(&context, [name = command.name, fingerprint](const std::exception& error) {
            Log::Error("Got exception for {} {} {}", name, fingerprint, error.what());
        });
    RpcComm::SetUserIdOverride(userId);
    RpcComm::SetDeviceIdOverride(MultiDevice::GetDeviceId());
    manager.SendAll();
}

Routine Work(std::shared_ptr<Run> run, std::string userId) {
    if (userId.empty() || userId == TesterCommand::DefaultUid) userId = MultiDevice::GetUserId();
    for (const TesterSequence* sequence : {&run->script.InitialSequence, &run->script.LoopSequence}) {
        for (int pass = 0; pass < sequence->NumberOfSteps; ++pass) {
            if (sequence == &run->script.LoopSequence) co_await Seconds(sequence->PauseBetweenLoopSteps);
            for (const TesterCommand& command : sequence->commands) {
                Send(*run, userId, command);
                co_await Seconds(sequence->PauseBetweenCommands);
                run->ReportStep();
            }
        }
    }
}

}  // namespace

void RpcCommandsTester::Load(const Path& scriptFolderPath) {
    if (!_context) throw std::runtime_error("You can only load scripts in play mode");
    _scripts.clear();
    for (const Path& file : System<FileSystem>().List(scriptFolderPath)) {
        if (file.extension() != ".rpcs") continue;
        const std::string name(Split(file.filename().string(), '.').front());
        if (!_scripts.try_emplace(name, file).second)
            throw std::runtime_error(fmt::format("Two scripts are named {}", name));
    }
    for (const auto& entry : AllRpcCommands()) Log::Info("{} type added", entry.first);
}

std::vector<std::string> RpcCommandsTester::AllScriptNames() const {
    const auto names = _scripts | std::views::keys;
    return {names.begin(), names.end()};
}

void RpcCommandsTester::RunScript(std::string_view scriptName, std::function<void(float)> portionDoneCallback,
                                  std::function<void()> completeCallback,
                                  const std::function<void()>& exceptionCallback) const try {
    if (!HasScript(scriptName)) return Log::Error("Script {} not found", scriptName);
    TesterScript script = TesterScript::Parse(AsText(System<FileSystem>().Read(_scripts.at(scriptName))));
    const auto run = std::make_shared<Run>(_context, _currentSave, std::move(script), std::move(portionDoneCallback),
                                           std::move(completeCallback));
    auto& executor = _context->Resolve<ICoroutineExecutor>();
    for (const std::string& userId : run->script.UserIds) executor.StartCoroutine(_context, Work(run, userId));
} catch (const std::exception& error) {
    exceptionCallback();
    Log::Error("Exception: {}", error.what());
}

}  // namespace QFN
