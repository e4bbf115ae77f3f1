/*
 * Reads commands from standard input and hands each to one `Driver`, which answers with a line of
 * JSON. The loop and the log listener share the text of the current command under a lock, so that
 * an error line can be matched with what was running. The exit status is 0 only if every answer
 * was ok.
 */
#include <execinfo.h>

#include <iostream>
#include <mutex>

#include "base/Log.h"
#include "base/RunProgram.h"
#include "drive/Driver.h"

int main(int argc, char** argv) {
    using namespace QFN;
    return RunProgram("tamsprig-drive", [&] {
        const auto options = GameOptions::Parse(
            argc, argv,
            "Plays the game without a display: one command a line on standard input, one line of JSON for each on "
            "standard output. An unknown command lists the known ones. After each error line that the game writes, "
            "standard error gets the command that it came in and the calls that led to it.");
        if (!options) return 0;

        // An error line is to be traced back from a long script's log: where in the script, and from which call.
        std::mutex commandLock;
        std::string command;
        const Log::Listener tracer([&](Log::Level level, std::string_view) {
            if (level < Log::Level::Error) return;
            {
                const std::scoped_lock lock(commandLock);
                std::cerr << "  in the command: " << command << '\n';
            }
            void* calls[48];
            const int count = backtrace(calls, 48);
            // `backtrace_symbols_fd` writes straight to descriptor 2, past the stream, so the
            // command's line must be out first. The first frame, the listener's own, is dropped:
            // 12 frames give 11 lines.
            std::cerr.flush();
            backtrace_symbols_fd(calls + 1, count - 1, 2);
        });

        // Made after the tracer and so destroyed before it: errors from the driver's start and end
        // are traced too.
        Driver driver(*options);
        bool allSucceeded = true;
        // Asking `HasQuit` first ends the loop without waiting for one more line.
        for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
            if (Trim(line).empty()) continue;
            {
                const std::scoped_lock lock(commandLock);
                command = line;
            }
            const Data answer = driver.Execute(line);
            allSucceeded &= answer["ok"].AsBool();
            std::cout << answer.ToJson() << std::endl;
        }
        return allSucceeded ? 0 : 1;
    });
}
