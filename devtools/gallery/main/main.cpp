// The gallery: checks every template and draws it, without a display.
#include "app/GameOptions.h"
#include "app/GameTypes.h"
#include "base/CommandLine.h"
#include "core/localization/LanguageHelper.h"
#include "engine/runtime/TypeRegistry.h"
#include "gallery/Gallery.h"

using namespace QFN;

// Reads the options, starts the engine, registers the game's types and only then runs the gallery,
// which works on the content of the running engine.
int main(int argc, char** argv) {
    return RunProgram("tamsprig-gallery", [&] {
        GalleryOptions options;
        // Kept as text until the engine is made, where ParseSize turns it into numbers.
        std::string size = "540x960";
        CLI::App parser(
            "Checks the templates and data assets, and draws each template to DIR/NAME.png and contact sheets.");
        parser.add_option("DIR", options.folder, "Where the pictures go")->required();
        parser.add_option("NAME", options.names, "Only these; globs are allowed");
        parser.add_flag("--check", options.checkOnly, "Draw nothing");
        parser.add_flag("--sprites", options.sprites, "Draw contact sheets of sprites in place of templates");
        parser.add_option("--size", size, "The window's size (default: 540x960)")->type_name("WxH");
        parser.add_option("--play", options.play, "Start this state, trigger or animation first")->type_name("STATE");
        parser.add_option("--film", options.film, "Draw a strip of it instead; '' films the template's waking")
            ->type_name("STATE");
        parser.add_flag("--window", options.window,
                        "Show the one NAME live in a window, list its controls and print each one that is worked");
        parser
            .add_option("--seconds", options.seconds, "When the picture is taken, or how long the film is (default: 1)")
            ->check(CLI::Range(0.0, 600.0));
        // Takes one argument split at commas: "EN,DE" gives two languages.
        parser.add_option("--languages", options.languages, "The languages whose texts must fit (default: all twelve)")
            ->delimiter(',')
            ->type_name("CODE,...");
        parser.add_option("--language", options.pictureLanguage, "Draw the pictures in this language (default: EN)")
            ->type_name("CODE");
        if (!ParseCommandLine(parser, argc, argv)) return 0;
        // Goes by whether the option was given, so a list from the command line replaces the
        // default and is not added to it.
        if (parser.count("--languages") == 0)
            for (const auto& [language, code] : LanguageHelper::GetGameLanguages()) options.languages.push_back(code);
        // An empty value can leave the optional unset although the option was given. Setting it to
        // an empty string keeps "film the waking" apart from "no film".
        if (!options.film && parser.count("--film") > 0) options.film.emplace();

        // Read before the options are moved into the gallery; the last line still needs it.
        const bool live = options.window;
        // Declared before the gallery, so it is also destroyed after it. Without --window it runs
        // headless.
        Engine engine(
            {.contentDir = Engine::BuiltContentDir(),
             .window = {.title = "Tamsprig gallery", .size = GameOptions::ParseSize(size), .headless = !live}});
        RegisterGameTypes(TypeRegistry::Shared());
        Gallery gallery(std::move(options));
        // The number of faults is reduced to 0 or 1, because an exit status may keep only its low
        // eight bits: 256 faults would look like success.
        return (live ? gallery.Present([&] { engine.Run(); }) : gallery.Run()) == 0 ? 0 : 1;
    });
}
