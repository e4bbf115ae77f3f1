/*
 * Gives each test a content folder of its own with a minimal style, one sprite and one English
 * text. Tests add or replace sources with Write, then compile them with Faults(), where an empty
 * string means success.
 */
#pragma once

#include <gmock/gmock.h>

#include "content/Steps.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/system/FileSystem.h"

namespace QFN::Content {

/// A small content folder, compiled and mounted. It has a cache of its own.
class ContentFixture : public testing::Test {
protected:
    ContentFixture() {
        // loop refers to itself, yet this style compiles without faults until a template uses it.
        Write("style/style.yaml", R"(
shorthands: {image: Image.sprite, text: Text.text}
tones: {red: {base: "#ff0000"}, blue: {base: "#0000ff"}}
loop: <loop>
heading: {height: 80, text: {fontSize: 64}}
)");
        Write("art/shapes.yaml", R"(box: {size: [40, 20], draw: '<rect width="40" height="20"/>'})");
        Write("texts/EN/a.yaml", "HELLO: Hello {0}");
    }

    void Write(std::string_view file, std::string_view text) const { WriteBytes(folders.source / file, AsBytes(text)); }

    /// The faults, a line each.
    std::string Faults() const { return fmt::to_string(fmt::join(Compile(folders), "\n")); }

    void CompileAndMount() {
        // ASSERT_EQ leaves only this function: after a fault nothing is mounted, but the calling
        // test goes on.
        ASSERT_EQ(Faults(), "");
        library.MountShipped(folders.output);
    }

    // Declared first because folders is built from its path; the library is destroyed before it.
    TemporaryFolder temporary;
    Folders folders{temporary.path / "content", temporary.path / "out", temporary.path / "cache"};
    AssetLibrary library;
};

}  // namespace QFN::Content
