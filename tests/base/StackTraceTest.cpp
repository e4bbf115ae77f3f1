#include <gmock/gmock.h>

#include <cstdlib>

#include "base/StackTrace.h"
#include "base/Strings.h"

namespace QFN {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

std::string traceInComparison;

int CompareAndTrace(const void* first, const void* second) {
    if (traceInComparison.empty()) traceInComparison = CurrentStackTrace();
    return *static_cast<const int*>(first) - *static_cast<const int*>(second);
}

[[gnu::noinline]] std::string TraceSkippingOne() {
    std::string trace = CurrentStackTrace(1);
    trace += "";
    return trace;
}

[[gnu::noinline]] std::string CallerOfTheTrace() {
    std::string trace = TraceSkippingOne();
    trace += "";
    return trace;
}

TEST(StackTrace, NamesEachCallerWithItsModuleAndOffsetThroughOtherLibraries) {
    // The C library calls the comparison, so its frames lie between it and this test.
    int values[] = {3, 1, 2};
    std::qsort(values, std::size(values), sizeof(int), CompareAndTrace);
    const std::vector<std::string_view> lines = Split(traceInComparison, '\n');
    ASSERT_GT(lines.size(), 3u) << traceInComparison;
    // A function that the binary does not export is named too, demangled.
    EXPECT_THAT(lines[0], StartsWith("  at QFN::(anonymous namespace)::CompareAndTrace(void const*, void const*) "
                                     "(test_base+0x"));
    const auto library = std::ranges::find_if(lines, [](std::string_view line) { return Contains(line, "libc."); });
    ASSERT_NE(library, lines.end()) << traceInComparison;
    const auto test = std::ranges::find_if(lines, [](std::string_view line) { return Contains(line, "TestBody()"); });
    ASSERT_NE(test, lines.end()) << traceInComparison;
    EXPECT_LT(library, test);
    EXPECT_THAT(*test, HasSubstr("StackTrace_NamesEachCaller"));
    EXPECT_TRUE(traceInComparison.ends_with('\n'));
    for (const std::string_view line : lines | std::views::take(lines.size() - 1)) {
        EXPECT_THAT(line, StartsWith("  at ")) << traceInComparison;
        EXPECT_FALSE(Contains(line, "/")) << "a module's folder is left out: " << line;
    }
}

TEST(StackTrace, LeavesOutTheNearestCallersThatItIsToldTo) {
    const std::string trace = CallerOfTheTrace();
    EXPECT_THAT(trace, StartsWith("  at QFN::(anonymous namespace)::CallerOfTheTrace")) << trace;
    EXPECT_FALSE(Contains(trace, "TraceSkippingOne")) << trace;
}

}  // namespace
}  // namespace QFN
