#include "net/tester/TesterScript.h"

#include "base/Data.h"
#include "base/Log.h"

namespace QFN {
namespace {

std::pair<std::string_view, std::string_view> SplitByFirstOccurance(std::string_view input, char delimiter = ':') {
    const size_t at = input.find(delimiter);
    if (at == input.npos) throw SyntaxErrorException(fmt::format("Colon expected but not found in {}", input));
    return {input.substr(0, at), input.substr(at + 1)};
}

Data JsonOf(std::string_view line) {
    if (auto json = Data::FromJson(SplitByFirstOccurance(line).second)) return *json;
    throw SyntaxErrorException(fmt::format("JSON expected but not found in {}", line));
}

TesterSequence SequenceOf(std::string_view line) {
    const Data params = JsonOf(line);
    const auto member = [&](std::string_view name) { return params.AsMap().GetOr(name, 0); };
    return {.PauseBetweenCommands = member("PauseBetweenCommands").AsFloat(),
            .PauseBetweenLoopSteps = member("PauseBetweenLoopSteps").AsFloat(),
            .NumberOfSteps = static_cast<int>(std::clamp<int64_t>(member("NumberOfSteps").AsInt(), 0, INT_MAX))};
}

template <class T>
T NumberOf(std::string_view text) {
    if (const auto number = ParseNumber<T>(text)) return *number;
    throw SyntaxErrorException(fmt::format("Number expected but not found in {}", text));
}

RpcArgument ArgumentOf(std::string_view value) {
    if (!value.empty() && value.find_first_not_of("0123456789") == value.npos) return NumberOf<int>(value);
    if (Contains(value, ".")) return NumberOf<float>(value);
    if (value == "true" || value == "false") return value == "true";
    return std::string(value);
}

std::optional<TesterCommand> ConvertLineToCommand(std::string_view line) {
    const auto [name, list] = SplitByFirstOccurance(line);
    if (!AllRpcCommands().contains(name)) {
        Log::Error("Command {} not found", name);
        return std::nullopt;
    }
    if (!list.starts_with('[') || !list.ends_with(']')) {
        throw SyntaxErrorException("Command params list should start with [ and end with ]");
    }
    TesterCommand command{.name = std::string(name)};
    if (list == "[]") return command;
    for (const std::string_view piece : Split(list.substr(1, list.size() - 2), ',')) {
        command.parameters.push_back(ArgumentOf(SplitByFirstOccurance(piece).second));
    }
    return command;
}

}  // namespace

TesterScript TesterScript::Parse(std::string_view text) {
    TesterScript script;
    Data userIds;
    TesterSequence* sequence = nullptr;
    std::istringstream lines(ReplaceAll(text, "\r\n", "\n"));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("user_ids")) {
            userIds = JsonOf(line);
        } else if (line.starts_with("initial_sequence")) {
            script.InitialSequence = {.PauseBetweenCommands = SequenceOf(line).PauseBetweenCommands,
                                      .NumberOfSteps = 1};
            sequence = &script.InitialSequence;
        } else if (line.starts_with("loop_sequence")) {
            script.LoopSequence = SequenceOf(line);
            sequence = &script.LoopSequence;
        } else if (!sequence) {
            throw SyntaxErrorException("There should be at least one sequence of commands");
        } else if (auto command = ConvertLineToCommand(line)) {
            sequence->commands.push_back(std::move(*command));
        }
    }

    for (const Data& id : std::as_const(userIds).AsList()) script.UserIds.push_back(id.ToText());
    if (script.UserIds.empty()) {
        const char* reason = userIds.IsNull() ? "user ids list is null" : "user ids list is empty";
        throw SyntaxErrorException(fmt::format("Script is not valid: {}", reason));
    }
    return script;
}

int64_t TesterScript::GetTotalSteps() const {
    return (std::ssize(InitialSequence.commands) + LoopSequence.NumberOfSteps * std::ssize(LoopSequence.commands)) *
           std::ssize(UserIds);
}

}  // namespace QFN
