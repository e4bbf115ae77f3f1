// A script of the command tester:
//
//     user_ids:["ann", "default_uid"]
//     initial_sequence:{"PauseBetweenCommands": 0.5}
//     SaveGameCommandV2:[data:default_save,number:0,time:0,force:false]
//     loop_sequence:{"PauseBetweenCommands": 0.1, "PauseBetweenLoopSteps": 1, "NumberOfSteps": 10}
//     CompleteGameLevelCommand:[level:paris1,score:900]
//
// Labels are ignored and nothing is trimmed. Digits are an integer, a value with a dot is a float, true and false are
// flags, and anything else is text.
#pragma once

#include "net/tester/CommandRegistry.h"

namespace QFN {

class SyntaxErrorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TesterCommand {
    /// Stand for the player's own user id and for their saved game.
    static constexpr std::string_view DefaultUid = "default_uid";
    static constexpr std::string_view DefaultSave = "default_save";

    std::string name;
    std::vector<RpcArgument> parameters;
};

/// Pauses are in seconds.
struct TesterSequence {
    std::vector<TesterCommand> commands;
    float PauseBetweenCommands = 0;
    float PauseBetweenLoopSteps = 0;
    int NumberOfSteps = 0;
};

struct TesterScript {
    /// Throws for a fault of syntax. A command that is not known is logged and dropped.
    [[nodiscard]] static TesterScript Parse(std::string_view text);

    /// The commands that all its users send between them.
    [[nodiscard]] int64_t GetTotalSteps() const;

    std::vector<std::string> UserIds;
    /// Runs once.
    TesterSequence InitialSequence;
    TesterSequence LoopSequence;
};

}  // namespace QFN
