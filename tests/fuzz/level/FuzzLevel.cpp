// Any bytes are either refused or give a level that can be searched and that survives being written and read again.
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/GridPerimeterData.h"
#include "match3/model/LevelBinarySerializer.h"

using namespace QFN;
using namespace QFN::Match3;

namespace {

// A level with no grid, or a grid without cells, has nothing to search, so it is left before the
// grid is dereferenced.
void Exercise(const LevelData& level) {
    if (!level.Grid || level.Grid->Cells().empty()) return;
    (void)SearchMatchesSystem::FindAllMatches(*level.Grid);
    (void)SearchMatchesSystem::SearchForAllPossibleMoves(*level.Grid);
    (void)GridPerimeterData(*level.Grid);
    const Bytes written = LevelBinarySerializer::Serialize(level);
    // The second writing is compared with the first, not with the fuzzer's input, so the check
    // asks only that one round trip is stable.
    if (LevelBinarySerializer::Serialize(LevelBinarySerializer::Deserialize(written)) != written) std::abort();
}

// Only a LevelFormatError counts as a refusal and becomes nullopt; any other exception escapes and
// stops the fuzzer.
std::optional<LevelData> Read(auto reader) {
    try {
        return reader();
    } catch (const LevelFormatError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan bytes(data, size);
    if (const auto level = Read([bytes] { return LevelBinarySerializer::Deserialize(bytes); })) Exercise(*level);
    if (const auto level = Read([bytes] { return LevelData{ParseBoardPicture(AsText(bytes))}; })) Exercise(*level);
    return 0;
}
