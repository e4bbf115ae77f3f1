#pragma once

#include <filesystem>

#include "gallery/Inspector.h"

namespace QFN {

class ContactSheet;
class Stage;

struct GalleryOptions {
    std::filesystem::path folder;
    /// Globs; with none, everything.
    std::vector<std::string> names;
    bool checkOnly = false;
    bool sprites = false;
    /// The state, trigger or animation to start before a picture, or to make a film strip of.
    std::string play;
    std::optional<std::string> film;
    /// How long a template runs before its picture, and how long a film lasts.
    float seconds = 1;
    /// Show the one chosen template live in the window instead, and tell what the player works in it.
    bool window = false;
    /// The languages, by the game's codes, whose texts must fit every template.
    std::vector<std::string> languages;
    /// The language of the pictures.
    std::string pictureLanguage = "EN";
};

/// Checks and draws the content of the running engine, downloadable bundles included.
class Gallery {
public:
    explicit Gallery(GalleryOptions options);

    /// Prints each fault and what was written, and returns the number of faults.
    int Run();
    /// Puts the one chosen template on the window, lists where its controls are and, while `run` lasts, prints each
    /// one that is worked. Returns the number of faults.
    int Present(const std::function<void()>& run);

private:
    [[nodiscard]] bool IsChosen(const std::string& name) const;
    void Report(std::string_view origin, const Inspector::Faults& faults);
    void ShowTemplates();
    void ShowSprites();
    /// The template's samples by their pictures' names (the first has the template's) or, if it has none, the template
    /// itself. None if it is faulty.
    [[nodiscard]] OrderedMap<std::string, Template> Check(const std::string& name, const Data& exhibit);
    void Photograph(const std::string& name, const Template& tree, ContactSheet& sheet);
    void Film(const std::string& name, const Template& tree);
    void Start(Stage& stage, const std::string& motion);
    /// Lays each template out in each language, without drawing it.
    void CheckTexts(const OrderedMap<std::string, std::pair<std::string, Template>>& trees);

    GalleryOptions _options;
    int _chosen = 0;
    int _faults = 0;
};

}  // namespace QFN
