#include <gmock/gmock.h>

#include <pthread.h>

#include "base/StackTrace.h"
#include "base/Strings.h"

namespace QFN {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

std::string traceInCallback;

void TraceFromTheCLibrary() { traceInCallback = CurrentStackTrace(); }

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
    // The C library calls the function, so its frames lie between it and this test (a sanitizer replaces the C
    // library's sorting with its own, but not this).
    static pthread_once_t once = PTHREAD_ONCE_INIT;
    pthread_once(&once, TraceFromTheCLibrary);
    const std::vector<std::string_view> lines = Split(traceInCallback, '\n');
    ASSERT_GT(lines.size(), 3u) << traceInCallback;
    // A function that the binary does not export is named too, demangled.
    EXPECT_THAT(lines[0], StartsWith("  at QFN::(anonymous namespace)::TraceFromTheCLibrary() (test_base+0x"));
    const auto library = std::ranges::find_if(lines, [](std::string_view line) { return Contains(line, "libc."); });
    ASSERT_NE(library, lines.end()) << traceInCallback;
    const auto test = std::ranges::find_if(lines, [](std::string_view line) { return Contains(line, "TestBody()"); });
    ASSERT_NE(test, lines.end()) << traceInCallback;
    EXPECT_LT(library, test) << traceInCallback;
    EXPECT_THAT(*test, HasSubstr("StackTrace_NamesEachCaller"));
    EXPECT_TRUE(traceInCallback.ends_with('\n'));
    for (const std::string_view line : lines | std::views::take(lines.size() - 1)) {
        EXPECT_THAT(line, StartsWith("  at ")) << traceInCallback;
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
