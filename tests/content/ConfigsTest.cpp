/*
 * Compiles small YAML sources through the fixture and checks either the tables that come out or
 * the fault strings that come back. Read fetches a table by way of the manifest in the output
 * folder, so a test must have compiled without faults, through Faults(), before it reads. The last
 * test needs no folder: it drives ConfigSources directly with parsed YAML.
 */
#include "config_tables/AllTables.h"
#include "content/ContentFixture.h"
#include "content/Yaml.h"
#include "content/configs/ConfigSources.h"

namespace QFN::Content::ConfigsTests {
namespace {

using namespace FBConfig;

class Configs : public ContentFixture {
protected:
    // The manifest holds a hash for the key, and the table's file name is made of both, so the
    // manifest has to be read first. A file that is not there makes value() throw, which fails the
    // test.
    template <class Root>
    Root Read(std::string_view key) const {
        const Path folder = folders.output / ConfigUtils::FolderName;
        const auto manifest = GetRootAs<ConfigsManifest>(ReadBytes(folder / ConfigUtils::ManifestFileName).value());
        return GetRootAs<Root>(
            ReadBytes(folder / ConfigUtils::FileName(key, manifest.MetadataByKey(key).Hash())).value());
    }
};

TEST_F(Configs, FilesTextsAndBundlesBecomeConfigs) {
    // Record a extends a record of another file. It overrides GoodTurns with 25 and inherits the
    // rest from b, so Size().Y() is 2 and the Red goal is 9. It is also Values(0), although b's
    // file has the earlier name.
    Write("configs/a.yaml", "LevelConfig: {b: {GoodTurns: 20, Size: [1, 2], GoodTileKindGoalsFb: {Red: 9}}}");
    Write("configs/more/b.yaml", "LevelConfig: {a: {extends: b, GoodTurns: 25}}");
    Write("texts/FR/a.yaml", "HELLO: Salut {0}");
    Write("texts/FR/glossary.yaml", "characters: {Fox: Renard}\ncities: {Rome: Rome}");
    // The folder decides the bundle: arch, under downloadable, must land in a remote one and stay
    // out of the local index, while the fixture's box is local.
    Write("art/downloadable/rome/a.yaml", R"(Arch: {size: 8, draw: '<rect width="8" height="8"/>'})");
    ASSERT_EQ(Faults(), "");

    const LevelConfig level = Read<LevelConfigDict>("FBLevelConfig").Values(0);
    EXPECT_EQ(std::tuple(level.Uid(), level.GoodTurns(), level.Size().Y(), level.GoodTileKindGoalsFb(0).Value()),
              std::tuple("a", 25, 2, 9));
    EXPECT_EQ(Read<TextConfigDict>("FBTextConfigFR").ValuesByKey("HELLO").Text(), "Salut {0}");
    // No JA text was written, so the English text of the fixture stands in.
    EXPECT_EQ(Read<TextConfigDict>("FBTextConfigJA").ValuesByKey("HELLO").Text(), "Hello {0}");

    const BundleIndexConfig arch = Read<BundleIndexConfigDict>("FBBundleIndexConfig").ValuesByKey("arch");
    EXPECT_EQ(Read<BundleInfoConfigDict>("FBBundleInfoConfig").ValuesByKey(arch.Bundlename()).BundleType(), "remote");
    const auto local = Read<BundleIndexConfigDict>("FBLocalBundleIndexConfig");
    EXPECT_TRUE(local.ValuesByKey("box") && !local.ValuesByKey("arch"));
    EXPECT_THAT(Read<SpriteAtlasIndexConfigDict>("FBLocalSpriteAtlasIndexConfig").Values(0).Sprites().ToList(),
                testing::ElementsAre("box"));
}

TEST_F(Configs, AFaultNamesItsFileAndLine) {
    // The number after b.yaml is the line of the faulty entry, hence 2 for records and 1 for the
    // unknown config's own name. 3000000000 is above 2147483647, the largest signed 32-bit value.
    const std::pair<const char*, const char*> cases[] = {
        {"LevelConfig:\n  b: {Turns: 1}", "b.yaml:2: LevelConfig has no field Turns"},
        {"LevelConfig:\n  b: {GoodTurns: many}", "b.yaml:2: "},
        {"LevelConfig:\n  b: {GoodTurns: 3000000000}", "b.yaml:2: 3000000000 does not fit"},
        {"LevelConfig:\n  a: {}", "b.yaml:2: 'a' is already defined at"},
        {"LevelConfig:\n  b: {extends: b}", "b.yaml:2: these records extend each other"},
        {"LivesConfig:\n  b: {Lives: 1}", "b.yaml:2: LivesConfig has no field Lives"},
        {"LifesConfig: {}", "b.yaml:1: the game loads no config 'LifesConfig'; did you mean 'LivesConfig'?"},
    };
    // Stays in place for all cases, as the duplicate case needs an a that is defined elsewhere.
    // b.yaml is written anew each time, so a case meets only its own fault.
    Write("configs/a.yaml", "LevelConfig: {a: {}}");
    for (const auto& [yaml, fault] : cases) {
        Write("configs/b.yaml", yaml);
        EXPECT_THAT(Faults(), testing::HasSubstr(fault));
    }
}

TEST_F(Configs, AGlossaryIsCheckedButIsNoText) {
    // An unknown section, a list in place of a map, and a name that is itself a map.
    const std::pair<const char*, const char*> cases[] = {
        {"pets: {Fox: Renard}", "glossary.yaml:1: a glossary's sections are characters, boosters"},
        {"characters: [Renard]", "glossary.yaml:1: a section maps each English name to this language's"},
        {"characters: {Fox: {a: b}}", "glossary.yaml:1: give Fox one name"},
    };
    for (const auto& [yaml, fault] : cases) {
        Write("texts/DE/glossary.yaml", yaml);
        EXPECT_THAT(Faults(), testing::HasSubstr(fault));
    }
}

TEST(ConfigSources, StepsAndFilesEachGiveTheirOwnFields) {
    // The step contributes first, yet the file's Name comes first in the merged record.
    ConfigSources sources;
    sources.Contribute("LevelConfig", "a", ParseYaml("GoodTurns: 20", "level"));
    sources.AddFile(ParseYaml("LevelConfig: {a: {Name: one}}", "file"));
    EXPECT_EQ(sources.Records("LevelConfig").ToJson(), R"({"a":{"Name":"one","GoodTurns":20}})");
    // Contribute accepts the second Name without complaint; the clash with file:1 is thrown only
    // when the records are asked for.
    sources.Contribute("LevelConfig", "a", ParseYaml("Name: two", "map"));
    EXPECT_THAT([&] { std::ignore = sources.Records("LevelConfig"); },
                testing::ThrowsMessage<DataError>("map:1: Name is already given at file:1"));
}

}  // namespace
}  // namespace QFN::Content::ConfigsTests
