/*
 * A command-line program with three commands: play prints how a bot did on chosen levels, step
 * answers one JSON request from standard input, and bench measures or digests games. The arguments
 * are parsed first, so help and usage errors don't wait for the content to load. Results go to
 * standard output and progress to standard error, so the output can be piped.
 */
#include <unistd.h>

#include "base/CommandLine.h"
#include "log/BDebug.h"
#include "sim/Commands.h"
#include "sim/CompiledLevels.h"

namespace {

using namespace QFN;

// The parser writes straight into these members, so the object must outlive the parse. Values set
// here are the defaults. Stages count from 1, as the user types them.
struct PlayRequest {
    std::vector<std::string> levels;
    std::vector<int> stages = {1, 2, 3};
    std::optional<int> moves;
    bool json = false;
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of 1.
    Sim::PlayOptions options{.threads = int(std::max(std::thread::hardware_concurrency(), 1u))};
};

CLI::App* AddPlayCommand(CLI::App& parser, PlayRequest& request) {
    CLI::App* play = parser.add_subcommand("play", "Has the bot play levels, and prints how it did at each stage");
    play->add_option("LEVEL", request.levels, "A uid, a range such as paris1-paris9, a city, or all")->required();
    play->add_option("--runs", request.options.runs, "Games a stage (default: 200)")->check(CLI::Range(1, 1'000'000));
    play->add_option("--seed", request.options.seed, "The same seed gives the same games (default: 1)");
    play->add_option("--threads", request.options.threads, "Default: one a core")->check(CLI::Range(1, 256));
    // Without allow_extra_args(false) a vector option takes every value that follows, so "--stage
    // 2 paris1" would try to read paris1 as a stage. To pick several stages, the option is
    // repeated.
    play->add_option("--stage", request.stages, "Only this stage")->check(CLI::Range(1, 3))->allow_extra_args(false);
    play->add_option("--moves", request.moves, "In place of each stage's moves")->check(CLI::Range(1, 999));
    play->add_flag("--json", request.json, "Print the results as JSON");
    return play;
}

// Takes the request by value because it adds its own progress callback. A level that two arguments
// name is played twice, as nothing here removes duplicates.
void Play(PlayRequest request, const Sim::CompiledLevels& content) {
    std::vector<Match3::LevelStage> stages;
    for (const std::string& levels : request.levels) {
        for (const std::string& uid : content.Find(levels)) {
            for (const int stage : request.stages) {
                // The command line's stages 1 to 3 become the enum's values 0 to 2.
                stages.push_back(content.Load(uid, Stage(stage - 1)));
                if (request.moves) stages.back().TurnsLimit = *request.moves;
            }
        }
    }
    request.options.onProgress = [total = stages.size()](std::size_t done) {
        // On a terminal the carriage return lets each report overwrite the last. The final report,
        // and all reports to a file or pipe, end in a newline.
        fmt::print(stderr, "{} of {} stages{}", done, total, done < total && isatty(STDERR_FILENO) ? '\r' : '\n');
    };
    const Data results = Sim::Play(stages, content.tuning, request.options);
    fmt::print("{}", request.json ? results.ToJson() + "\n" : Sim::Tabulate(results));
}

void Step(const Sim::CompiledLevels& content) {
    const auto request = Data::FromJson(std::string(std::istreambuf_iterator<char>(std::cin), {}));
    if (!request) throw std::invalid_argument("standard input is not JSON");
    fmt::print("{}\n", Sim::Step(*request, content.tuning).ToJson());
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram("tamsprig-sim", [&] {
        CLI::App parser("Plays the match-3 rules without the game.");
        PlayRequest request;
        const CLI::App* play = AddPlayCommand(parser, request);
        const CLI::App* step = parser.add_subcommand("step", "Plays one input on one board, both read as JSON");
        CLI::App* bench = parser.add_subcommand("bench", "Measures the speed of the rules on one core");
        std::vector<int> digested;
        // Takes exactly two numbers, so the list is either empty, meaning the option wasn't given,
        // or has both elements that are read below.
        bench->add_option("--digest", digested, "Prints a digest of every move of PLAIN and HEAVY games instead")
            ->expected(2);
        std::vector<int> played;
        bench->add_option("--play", played, "Plays PLAIN and HEAVY games untimed instead, for a profiler")->expected(2);
        // Asked for after the parse, so that a mistyped option is what the player hears of.
        parser.require_subcommand(0, 1);
        if (!ParseCommandLine(parser, argc, argv)) return 0;
        if (parser.get_subcommands().empty()) throw UsageError("Name a command: play, step or bench (see --help)");

        BDebug::SetupLogMask(LogCat{});
        // Beside the program in a build, under share/ in an install.
        const std::filesystem::path prefix = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
        const std::filesystem::path installed = prefix / "share/tamsprig/content";
        const Sim::CompiledLevels content(std::filesystem::is_directory(installed) ? installed : prefix / "content");
        // A subcommand converts to true if it was named on the command line. What is left after
        // play and step is bench, where --digest wins over --play.
        if (*play) {
            Play(std::move(request), content);
        } else if (*step) {
            Step(content);
        } else if (!digested.empty()) {
            fmt::print("{:016x}\n", Sim::DigestGames(content.tuning, digested[0], digested[1]));
        } else if (!played.empty()) {
            fmt::print("{} moves\n", Sim::PlayGames(content.tuning, played[0], played[1]));
        } else {
            Sim::Bench(content.tuning);
        }
        return 0;
    });
}
