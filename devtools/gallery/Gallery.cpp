/*
 * Checks the game's compiled templates, data and classes for faults and draws templates or sprites
 * as pictures, contact sheets or film strips. Each template goes through `Check` first, and one
 * with faults is reported but not shown. What passes is built afresh on a `Stage` for each
 * picture, rehearsal or language, so no run sees what an earlier one left behind. Faults from all
 * steps add up in one count, which `Run` and `Present` return. The language set through `TextFit`
 * is shared, so it is chosen before the stages are built.
 */
#include "gallery/Gallery.h"

#include "base/Log.h"
#include "content/Values.h"
#include "content/templates/Templates.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "gallery/ContactSheet.h"
#include "gallery/Motions.h"
#include "gallery/Stage.h"
#include "gallery/TextFit.h"

namespace QFN {
namespace {

constexpr int FilmFrames = 10;
/// Long enough for a template's texts to be filled and laid out.
constexpr float FitSeconds = 3 * Runtime::FixedStep;
constexpr std::string_view DebugTemplates = "content/templates/debug/";
constexpr Vec2 TemplateCell{346, 640};
constexpr Vec2 SpriteCell{200, 200};

std::shared_ptr<const Sprite> AsSprite(Bitmap picture) {
    return Sprite::FromTexture(std::make_shared<Texture>(std::move(picture)));
}

void Announce(ContactSheet& sheet) {
    for (const Path& file : sheet.Finish()) fmt::print("{}\n", file.string());
}

/// The template as it ships, from whichever bundle has it.
Data CompiledForm(const std::string& name) {
    for (const auto& bundle : System<AssetLibrary>().Mounted()) {
        // The first mounted bundle with the template wins.
        if (const auto* entry = bundle->Find(AssetKind::Template, name)) return Data::FromBinary(bundle->Read(*entry));
    }
    throw BundleError(fmt::format("no bundle holds the template {}", name));
}

/// Printed at once, for whoever reads them as they come.
template <class... Args>
void Tell(fmt::format_string<Args...> format, Args&&... args) {
    fmt::print(format, std::forward<Args>(args)...);
    fmt::print("\n");
    std::fflush(stdout);
}

/// Where a tap on the node lands, in the window's pixels from its top left, if nothing covers it there.
std::optional<Vec2> WindowPoint(const Node& node) {
    const Rect bounds = System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    // A hit on a child, such as a button's label, counts as the control itself. A hit on anything
    // else means that the control is covered, or not there to tap.
    const Node* hit = UiEvents::HitTest(bounds.Center());
    if (!hit || !hit->IsInside(node)) return std::nullopt;
    // Screen bounds count y from the bottom: in a window 800 high, a centre at 700 is given as
    // 100.
    return Vec2(bounds.Center().x, Renderer::CanvasView().ScreenRect().height - bounds.Center().y);
}

/// Lists each control that can be reached, and tells when it is worked.
void Listen(Node& root) {
    // Called while each listener's capture is being made, so a control is listed as it is hooked
    // up. The path is returned even for one that cannot be reached now; it is not listed, but
    // still tells when it is worked later.
    const auto announce = [&](Node& control) {
        if (const auto point = WindowPoint(control))
            Tell("control {} {} {}", control.Path(), std::lround(point->x), std::lround(point->y));
        return control.Path();
    };
    for (Button* button : root.GetAllInChildren<Button>()) {
        button->onClick.Add(&root, [path = announce(button->GetNode())] { Tell("clicked {}", path); });
    }
    for (Toggle* toggle : root.GetAllInChildren<Toggle>()) {
        toggle->onValueChanged.Add(&root, [path = announce(toggle->GetNode())](bool isOn) {
            Tell("toggled {} {}", path, isOn ? "on" : "off");
        });
    }
    for (Dropdown* dropdown : root.GetAllInChildren<Dropdown>()) {
        dropdown->onValueChanged.Add(
            &root, [path = announce(dropdown->GetNode())](int index) { Tell("chose {} {}", path, index); });
    }
    // Ends the list, so a reader knows that every control has been hooked up.
    Tell("ready");
}

}  // namespace

Gallery::Gallery(GalleryOptions options) : _options(std::move(options)) {
    const Path& content = System<FileSystem>().ShippedFolder();
    for (const BundleList::Item& item : BundleList::Read(content).bundles) {
        // Adds just the bundles that the list marks as not shipped, so that their assets can be
        // looked up by name as well.
        if (!item.isShipped) System<AssetLibrary>().Mount(Bundle::Open(content / item.Path()));
    }
}

int Gallery::Run() {
    if (_options.sprites) {
        ShowSprites();
    } else {
        ShowTemplates();
        for (const std::string& name : System<AssetLibrary>().Names(AssetKind::Data)) {
            if (!IsChosen(name)) continue;
            ++_chosen;
            Report("content/data", Inspector::CheckDataAsset(name));
        }
        // Classes are checked whatever names were chosen, and are not counted in `_chosen`.
        Report("code", Inspector::CheckClasses());
    }
    // Names that match nothing count as a fault, so a misspelt name does not pass as a run without
    // faults. The suggestion is for the first name alone.
    if (_chosen == 0 && !_options.names.empty()) {
        const auto known = System<AssetLibrary>().Names(_options.sprites ? AssetKind::Sprite : AssetKind::Template);
        Report("gallery", {fmt::format("nothing is named {}{}", fmt::join(_options.names, " or "),
                                       Content::Suggestion(_options.names[0], known))});
    }
    fmt::print("{} checked, {} faults\n", _chosen, _faults);
    return _faults;
}

int Gallery::Present(const std::function<void()>& run) {
    const FileSystem& files = System<FileSystem>();
    const Data exhibits = Data::FromBinary(files.Read(files.ShippedFolder() / Content::GalleryFile));
    // The name must be exact here: patterns are not matched, since one stage is shown.
    if (_options.names.size() != 1 || !exhibits.AsMap().contains(_options.names[0])) {
        Report("gallery", {"--window shows one template: name it whole"});
        return _faults;
    }
    const std::string& name = _options.names[0];
    TextFit::Use(_options.pictureLanguage);
    const auto shown = Check(name, exhibits[name]);
    // Empty after faults, which `Check` has already reported.
    if (shown.empty()) return _faults;
    // Has to live through `run`, because the listeners hang on its root. With several samples, the
    // first is shown.
    Stage stage(shown.begin()->second);
    Start(stage, _options.play);
    // Where the controls are once they have come in.
    stage.Advance(_options.seconds);
    Listen(stage.Root());
    run();
    return _faults;
}

bool Gallery::IsChosen(const std::string& name) const {
    const auto fits = [&](const std::string& pattern) { return Content::MatchesGlob(pattern, name); };
    // Without names everything is chosen; otherwise one matching pattern is enough.
    return _options.names.empty() || std::ranges::any_of(_options.names, fits);
}

// Faults go to standard error, apart from the file names and totals on standard output. An empty
// set changes nothing.
void Gallery::Report(std::string_view origin, const Inspector::Faults& faults) {
    for (const std::string& fault : faults) fmt::print(stderr, "{}: {}\n", origin, fault);
    _faults += static_cast<int>(faults.size());
}

void Gallery::ShowSprites() {
    ContactSheet sheet(_options.folder / "_sprites", SpriteCell);
    for (const std::string& name : System<AssetLibrary>().Names(AssetKind::Sprite)) {
        if (!IsChosen(name)) continue;
        ++_chosen;
        if (const auto sprite = FindAsset<Sprite>(name)) {
            sheet.Add(name, sprite);
        } else {
            Report("content/art", {fmt::format("{} can't be loaded", name)});
        }
    }
    Announce(sheet);
}

void Gallery::ShowTemplates() {
    const FileSystem& files = System<FileSystem>();
    const Data exhibits = Data::FromBinary(files.Read(files.ShippedFolder() / Content::GalleryFile));
    ContactSheet sheet(_options.folder / "_sheet", TemplateCell);
    OrderedMap<std::string, std::pair<std::string, Template>> trees;
    TextFit::Use(_options.pictureLanguage);
    for (const auto& [name, exhibit] : exhibits.AsMap()) {
        if (!IsChosen(name)) continue;
        ++_chosen;
        // Caught for each exhibit, so one that throws is counted as a fault and the rest are still
        // shown.
        try {
            const std::string& origin = exhibit["origin"].AsString();
            for (const auto& [pictureName, tree] : Check(name, exhibit)) {
                // The developers' screens are in English alone.
                if (!origin.starts_with(DebugTemplates)) trees.try_emplace(pictureName, origin, tree);
                // The tree has been kept by now, so a run that only checks still has its texts
                // measured in `CheckTexts`.
                if (_options.checkOnly) continue;
                // Comparing the counts around the picture ties errors in the log to the template
                // that caused them.
                const int errors = Log::ErrorCount();
                _options.film ? Film(pictureName, tree) : Photograph(pictureName, tree, sheet);
                if (Log::ErrorCount() > errors) Log::Warning("the errors above came while {} ran alone", pictureName);
            }
        } catch (const std::exception& error) {
            Report(exhibit["origin"].AsString(), {error.what()});
        }
    }
    Announce(sheet);
    CheckTexts(trees);
}

// Builds every tree again in every language, since a text that fits in one may not in another.
// `faults` counts the misfits for the printed line; a tree that throws is reported, and so adds to
// the total, but is not in that figure.
void Gallery::CheckTexts(const OrderedMap<std::string, std::pair<std::string, Template>>& trees) {
    for (const std::string& language : _options.languages) {
        TextFit::Use(language);
        int faults = 0;
        for (const auto& [name, shown] : trees) {
            const auto& [origin, tree] = shown;
            try {
                Stage stage(tree);
                stage.Advance(FitSeconds);
                Inspector::Faults found;
                for (const std::string& fault : TextFit::Check(stage.Root()))
                    found.insert(fmt::format("{} in {}: {}", name, language, fault));
                faults += static_cast<int>(found.size());
                Report(origin, found);
            } catch (const std::exception& error) {
                Report(origin, {fmt::format("{} in {}: {}", name, language, error.what())});
            }
        }
        fmt::print("{}: {} texts that do not fit\n", language, faults);
    }
    // The language outlives this method, so it is put back to English at the end.
    TextFit::Use("EN");
}

// Checks the shipped form and each filled sample, and answers the trees to show by picture name.
// Faults gather in one set, so the same one found in several samples is reported once.
OrderedMap<std::string, Template> Gallery::Check(const std::string& name, const Data& exhibit) {
    OrderedMap<std::string, Template> shown;
    const Template shipped(CompiledForm(name));
    Inspector::Faults faults = Inspector::CheckTemplate(shipped);
    for (const auto& [sample, compiled] : exhibit["samples"].AsMap()) {
        // The first sample takes the plain name and later ones add their own: samples `a` and `b`
        // of `Shop` give `Shop` and `Shop@b`.
        const Template& filled = shown.try_emplace(shown.empty() ? name : name + "@" + sample, compiled).first->second;
        for (const std::string& fault : Inspector::CheckTemplate(filled)) faults.insert(fault);
    }
    // A template without samples is shown as it ships.
    if (shown.empty()) shown.try_emplace(name, shipped);
    Report(exhibit["origin"].AsString(), faults);
    Runtime::Current().Step();
    // One fault in any sample holds back all of them, and callers take the empty map as nothing to
    // show.
    if (!faults.empty()) shown.clear();
    return shown;
}

void Gallery::Start(Stage& stage, const std::string& motion) {
    if (motion.empty()) return;
    // The tree runs for one step before its motion is played. A motion that it lacks brings a
    // warning, and the caller goes on without it.
    stage.Advance(Runtime::FixedStep);
    if (!Motions::Play(stage.Root(), motion)) Log::Warning("{} has no '{}' to play", stage.Root().name, motion);
}

void Gallery::Photograph(const std::string& name, const Template& tree, ContactSheet& sheet) {
    // An effect may be over by the usual time, so an empty picture is taken again, earlier.
    for (const float seconds : {_options.seconds, _options.seconds / 5}) {
        Stage stage(tree);
        Start(stage, _options.play);
        stage.Advance(seconds);
        if (const auto ink = stage.InkBounds()) {
            Bitmap picture = stage.Photograph(*ink);
            Content::WriteBytes(_options.folder / (name + ".png"), picture.EncodePng());
            return sheet.Add(name, AsSprite(std::move(picture)));
        }
    }
    // Nothing showed at either time: a blank picture of 128 by 64 is still written, and the label
    // on the sheet says so.
    Bitmap blank = Stage(tree).Photograph({-64, -32, 128, 64});
    Content::WriteBytes(_options.folder / (name + ".png"), blank.EncodePng());
    sheet.Add(name + " (empty)", AsSprite(std::move(blank)));
}

void Gallery::Film(const std::string& name, const Template& tree) {
    // A tenth of the time, rounded to whole fixed steps and at least one. If a step were 0.02 s, 2
    // s would give ten steps between frames, and 0.05 s would round to none and be raised to one.
    const float interval =
        std::max(1.0f, std::round(_options.seconds / FilmFrames / Runtime::FixedStep)) * Runtime::FixedStep;
    // Both passes go through here with the same motion and the same times, so the window found in
    // the first fits the pictures of the second.
    const auto run = [&](const auto& onFrame) {
        Stage stage(tree);
        Start(stage, *_options.film);
        for (int frame = 1; frame <= FilmFrames; ++frame) {
            stage.Advance(interval);
            onFrame(stage, frame * interval);
        }
    };

    // A rehearsal finds the window that holds the whole movement.
    std::optional<Rect> window;
    // Grows the window to take in what each frame shows; frames that show nothing are left out.
    // One window for all keeps the pictures still against each other.
    run([&](const Stage& stage, float) {
        const auto ink = stage.InkBounds();
        if (ink)
            window = window ? Rect::FromMinMax(glm::min(window->Min(), ink->Min()), glm::max(window->Max(), ink->Max()))
                            : *ink;
    });
    if (!window) return Log::Warning("{} shows nothing to film", name);
    ContactSheet strip(_options.folder / (name + "_film"), TemplateCell);
    run([&](const Stage& stage, float time) {
        strip.Add(fmt::format("{:.2f} s", time), AsSprite(stage.Photograph(*window)));
    });
    // Prints the strip's files; the last sheet is not written until this finishes it.
    Announce(strip);
}

}  // namespace QFN
