#pragma once

#include "content/Build.h"
#include "content/Geometry.h"

namespace QFN::Content {

class Values;

/// A sprite that is declared and not drawn yet.
struct SpritePlan {
    Definition definition;
    /// Its drawing, in which other art is still referred to by name; or else the PNG or JPEG that it is.
    std::string svg;
    std::filesystem::path file;
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Margins border;
    float density = 1;
    bool repeats = false;
    /// Empty for a texture of its own.
    std::string atlas;

    [[nodiscard]] bool IsSliced() const { return border.left + border.top + border.right + border.bottom > 0; }
    [[nodiscard]] glm::ivec2 Pixels() const { return glm::max(glm::round(size * density), Vec2(1)); }
};

/// Every sprite of the build. Any step before DrawSprites may add to it. Owned by the Build; safe on any thread.
class SpriteCatalog {
public:
    explicit SpriteCatalog(Build& build) : _build(build) {}

    /// Takes a definition in the form of the YAML files under art/, variants included.
    void Declare(const Definition& definition);
    /// Declares the emoji and flags that the texts of a value name.
    void DeclareMentioned(const Data& value);

    /// The plan stays valid. An emoji or a flag is declared by asking for it.
    [[nodiscard]] const SpritePlan* Find(const Data& name);
    /// Sorted by name.
    [[nodiscard]] std::vector<const SpritePlan*> All() const;
    /// Whether a declaration has taken this file as its `svg`.
    [[nodiscard]] bool Uses(const std::filesystem::path& drawing) const;

private:
    [[nodiscard]] SpritePlan Plan(Definition definition, Values values);
    [[nodiscard]] std::string ReadDrawing(const Definition& definition, const Data& options, const Values& values);

    Build& _build;
    mutable std::mutex _mutex;
    std::map<std::string, SpritePlan> _plans;
    std::set<std::filesystem::path> _usedDrawings;
};

/// The step that reads art/.
void DeclareSprites(Build& build);
/// The step that draws the catalog into atlases and textures.
void DrawSprites(Build& build);

}  // namespace QFN::Content
