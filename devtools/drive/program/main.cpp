#include <iostream>

#include "base/CommandLine.h"
#include "drive/Driver.h"

int main(int argc, char** argv) {
    using namespace QFN;
    return RunProgram("tamsprig-drive", [&] {
        const auto options = GameOptions::Parse(
            argc, argv,
            "Plays the game without a display: one command a line on standard input, one line of JSON for each on "
            "standard output. An unknown command lists the known ones.");
        if (!options) return 0;

        Driver driver(*options);
        bool allSucceeded = true;
        for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
            if (Trim(line).empty()) continue;
            const Data answer = driver.Execute(line);
            allSucceeded &= answer["ok"].AsBool();
            std::cout << answer.ToJson() << std::endl;
        }
        return allSucceeded ? 0 : 1;
    });
}
