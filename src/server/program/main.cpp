// The stand-in server on its own, for several players, and its operator's commands.
#include <csignal>

#include "base/CommandLine.h"

#include "currency/Currencies.h"
#include "engine/Engine.h"
#include "server/StandInServer.h"
#include "util/UriBuilderExtensions.h"

using namespace QFN;

namespace {

// Runs the server until SIGINT or SIGTERM comes, then returns, so that the server is ended by its
// destructor and not by the signal's default action, which would kill the process on the spot.
void Serve(const StandInServer::Options& options) {
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // This comes before the server is built because a new thread inherits the signal mask of the
    // thread that starts it. Blocked any later, a signal could reach a thread that does not block
    // it, and sigwait below would not get it.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    StandInServer server(options);
    server.GetBackend().Query("SELECT 1");  // A data folder that cannot be used is reported now.
    fmt::print("Serving at {}\n", server.Url());
    // Output to a pipe or a file is buffered in full, so without the flush a program that waits
    // for the address would not see it while sigwait blocks.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&endings, &signal);
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram("tamsprig-server", [&] {
        StandInServer::Options options{.contentDir = Engine::BuiltContentDir(), .port = 8470};
        CLI::App parser("Tamsprig's stand-in server. It trusts its clients: keep it off the open internet.");
        // Checked after the parse, so that an unknown option is what a mistyped command line hears of.
        parser.add_option("--data-dir", options.dataDir, "Where the database is kept (required)")->type_name("DIR");
        parser.add_option("--port", options.port, "0 takes a free one")
            ->check(CLI::Range(0, 65535))
            ->capture_default_str();
        parser.add_option("--host", options.host, "The address to listen on")->capture_default_str();
        // No command at all means to serve. Fallthrough lets the options above follow a command's
        // own arguments, as in "restart U1 --data-dir D"; it is set before the commands are added
        // because each takes the setting over from its parent when it is created.
        parser.require_subcommand(0, 1)->fallthrough();

        // The parser keeps references to these and fills them during the parse. Three commands
        // share uid, which cannot clash as at most one command is accepted.
        std::string uid, item;
        int amount = 0;
        const auto addCommand = [&](const char* name, const char* about) {
            CLI::App* command = parser.add_subcommand(name, about);
            command->add_option("uid", uid, "The player's user id")->required();
            return command;
        };
        // Positional arguments are read in the order they are added, uid first: "gift U1 vip 50".
        CLI::App* gift = addCommand("gift", "Give a player an item or VIP coins, which their game credits");
        gift->add_option("item", item,
                         fmt::format("vip or one of {}; any other is refused, as the game would pass it over",
                                     fmt::join(InventoryBoosters::AdminGiftUids(), ", ")))
            ->required();
        gift->add_option("amount", amount, "At least 1; the game passes over less")->required();
        std::string reward, giftId, title, subtitle, message;
        CLI::App* link =
            parser.add_subcommand("gift-link", "Issue a gift for every player who opens its link, and print the link");
        link->add_option("reward", reward, "What it pays, as \"bomb=2,regular=100\"")->required();
        link->add_option("--id", giftId, "The gift's id, such as one that older links name; else one of its own");
        link->add_option("--title", title, "The title of its pop-up");
        link->add_option("--subtitle", subtitle, "The subtitle of its pop-up");
        link->add_option("--message", message, "The message of its pop-up");
        const CLI::App* sync = addCommand("force-sync", "Make a player's game take the server's save");
        const CLI::App* restart = addCommand("restart", "Make a player's game restart");
        if (!ParseCommandLine(parser, argc, argv)) return 0;
        if (options.dataDir.empty()) throw UsageError("--data-dir is required (see --help)");

        Server::Backend backend(options.dataDir, options.contentDir);
        if (*gift) backend.GrantGift(uid, item, amount);
        if (*link) {
            QueryParameters query{{"uid", backend.IssueGiftLink(reward, giftId)}};
            // Texts left empty stay out of the link: with only --title given, its query holds uid
            // and title.
            for (const auto& [key, text] :
                 OrderedMap<std::string, std::string>{{"title", title}, {"subtitle", subtitle}, {"message", message}})
                if (!text.empty()) query[key] = text;
            fmt::print("{}\n", SetQueryStringFromDictionary("tamsprig://gift", query));
        }
        if (*sync) backend.ForceSync(uid);
        if (*restart) backend.DemandRestart(uid);
        // Lists the commands found on the command line, not those declared above, so it is empty
        // when none was given.
        if (parser.get_subcommands().empty()) Serve(options);
        return 0;
    });
}
