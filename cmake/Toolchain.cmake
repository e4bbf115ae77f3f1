# Compiler flags, the compiler cache and the precompiled headers.

set(TAMSPRIG_FLAVOUR dev CACHE STRING "dev, debug, asan, fuzz, release or coverage")

if(DEFINED ENV{XDG_CACHE_HOME})
    set(TAMSPRIG_CACHE_DIR "$ENV{XDG_CACHE_HOME}/tamsprig")
else()
    set(TAMSPRIG_CACHE_DIR "$ENV{HOME}/.cache/tamsprig")
endif()

set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
set(flags_dev -O0 -gline-tables-only -D_GLIBCXX_ASSERTIONS)
# For a debugger, which shows locals and types only with full debug information.
set(flags_debug -O0 -g -D_GLIBCXX_ASSERTIONS)
# At -O1 the sanitisers stop on the same faults, and the one-line functions of the standard library and glm are
# inlined rather than called: the tests of the city map run two to three times as fast, for about twice the processor
# time of a build without the compiler cache.
set(flags_asan -O1 -gline-tables-only -D_GLIBCXX_ASSERTIONS ${sanitizers})
set(flags_fuzz -O1 -gline-tables-only -D_GLIBCXX_ASSERTIONS ${sanitizers} -fsanitize=fuzzer-no-link)
set(flags_release -O2 -DNDEBUG)
# For bench/reach.sh: counts which functions and lines a session of play runs, fast enough to play a month.
set(flags_coverage -O1 -fprofile-instr-generate -fcoverage-mapping -D_GLIBCXX_ASSERTIONS)

# The builds for developers link their libraries as shared ones: each of the many tests would otherwise carry a copy
# of the whole game, 160 MB apiece and 600 MB instrumented, and a build folder would take 10 GB. So does the coverage
# build, so that a file which nothing calls still counts, where a static link would leave it out. The release build and
# the fuzzers keep theirs static.
if(TAMSPRIG_FLAVOUR MATCHES "^(dev|debug|asan|coverage)$")
    set(TAMSPRIG_SHARED_LIBRARIES ON)
    set(position -fPIC)
    # A library's calls into its own functions are bound when it is linked. Left to the loader, each test's process
    # looked up some 160,000 of them in its first seconds, a third of a short test's processor time. The libraries'
    # data, and so every static and singleton, stays one copy a process.
    add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-Wl,-Bsymbolic-functions>")
else()
    set(TAMSPRIG_SHARED_LIBRARIES OFF)
    set(position -fPIE)
endif()

# Contraction would let a game's outcome depend on the optimiser.
set(TAMSPRIG_FLAGS -std=c++20 -pthread ${position} -ffp-contract=off -DFMT_SHARED ${flags_${TAMSPRIG_FLAVOUR}})
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${TAMSPRIG_FLAGS}>")
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers -Wno-sign-compare
                    -Wno-missing-designated-field-initializers "-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.")
# The standard library's own stable_sort calls a function that it has deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold -pthread)
# In the release build the rules' library carries, beside its machine code, the compiler's intermediate code, which a
# link through gold and the compiler's plugin reads to optimise the rules across their files: the small functions that
# one batch calls from another are inlined as if they were written there. mold reads only the machine code, so the
# tests link as fast as ever; only the shipped programs that play the rules link this way
# (`tamsprig_link_time_optimise`), each on one thread.
# A move of the rules is thousands of small calls, and the bots and the assist play millions of moves, so the rules
# alone are optimised at -O3 and inline four times as much as the compiler would by itself (its threshold 225): this
# takes about 3 % off a move's instructions and its time. The rest of the game keeps -O2. The gains level off past
# 1000 (2000 gave a third of a per cent more); the game's link takes a few seconds longer.
if(TAMSPRIG_FLAVOUR STREQUAL "release")
    set(rules_inlining -O3 -mllvm -inline-threshold=1000)
    set(TAMSPRIG_BITCODE -flto=thin -ffat-lto-objects ${rules_inlining})
    set(TAMSPRIG_BITCODE_LINK -fuse-ld=gold -flto=thin -flto-jobs=1 -O3 -Wl,-plugin-opt=-inline-threshold=1000)
endif()
# Every test links the whole game, so compressed line tables take a quarter less room.
if(NOT TAMSPRIG_FLAVOUR STREQUAL "release")
    add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
if(TAMSPRIG_FLAVOUR MATCHES "asan|fuzz")
    add_link_options(${sanitizers})
endif()
if(TAMSPRIG_FLAVOUR STREQUAL "coverage")
    add_link_options(-fprofile-instr-generate)
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# With TAMSPRIG_UNITY, each target's sources are compiled in batches, one unit a batch, so that the headers they share
# are parsed and their inline code compiled once a batch rather than once a file: meant for the release build, where
# no edit waits on it. The builds for developers keep a unit a file, so that an edit recompiles one file. A batch is one
# translation unit: names local to a file (an anonymous namespace, a static function) must differ from those of the
# other files of its target. The release preset turns it on.
option(TAMSPRIG_UNITY "Compile each target's sources in batches" OFF)
set(TAMSPRIG_UNITY_BATCH 16 CACHE STRING "Sources a batch when TAMSPRIG_UNITY is on")
set(CMAKE_UNITY_BUILD ${TAMSPRIG_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TAMSPRIG_UNITY_BATCH})

set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# These settings let checkouts in different folders share their results.
# The coverage build is not cached: its instrumented objects are large and no other build could use them.
find_program(CCACHE ccache)
if(CCACHE AND NOT TAMSPRIG_FLAVOUR STREQUAL "coverage")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles third-party headers into the user's cache, under a path that depends only on what went in. CMake's own
# precompiled headers live in the build folder, which defeats the compiler cache across checkouts.
# The headers, then FLAGS a b: added to the flavour's own, as the units that include it add them.
function(tamsprig_precompile result)
    cmake_parse_arguments(arg "" "" "FLAGS" ${ARGN})
    set(flags ${TAMSPRIG_FLAGS} ${arg_FLAGS})
    set(text)
    foreach(header IN LISTS arg_UNPARSED_ARGUMENTS)
        file(READ ${header} part)
        string(APPEND text "${part}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    endforeach()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE versions)
    execute_process(COMMAND dpkg-query -W libc6-dev linux-libc-dev libstdc++-12-dev libfmt-dev libglm-dev libgtest-dev
                    OUTPUT_VARIABLE packages ERROR_QUIET)
    string(SHA1 key "${versions}${packages}${flags}${text}")
    set(folder ${TAMSPRIG_CACHE_DIR}/pch/${key})
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${folder}/all.pch)
        file(WRITE ${folder}/all.h "${text}")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++-header -fpch-instantiate-templates
                                -Xclang -fno-pch-timestamp ${folder}/all.h -o ${folder}/all.pch
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/all.pch)
    set(${result} "SHELL:-include-pch \"${folder}/all.pch\"" PARENT_SCOPE)
endfunction()

tamsprig_precompile(TAMSPRIG_PCH ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h)
# The tests' header holds GoogleTest's, so a build without the tests precompiles none.
set(tamsprig_test_headers)
if(TAMSPRIG_TESTS)
    set(tamsprig_test_headers ${CMAKE_CURRENT_LIST_DIR}/PrecompiledTests.h)
    tamsprig_precompile(TAMSPRIG_TEST_PCH ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h ${tamsprig_test_headers})
endif()
# A test program's own sources are not what ships, and in the release build they are compiled without the optimiser:
# at -O2 it took half of a test batch's processor time. So are the developers' programs that nothing times
# (`UNSHIPPED` in Targets.cmake). The libraries they test, the test support libraries (which the benchmarks link too)
# and the benchmarks keep the flavour's -O2. The header precompiled for them must be made at their level, as the
# compiler refuses one whose optimisation differs from the unit's; they share this one.
if(TAMSPRIG_FLAVOUR STREQUAL "release")
    set(TAMSPRIG_TEST_PROGRAM_FLAGS -O0)
    tamsprig_precompile(TAMSPRIG_TEST_PROGRAM_PCH ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h ${tamsprig_test_headers}
                        FLAGS ${TAMSPRIG_TEST_PROGRAM_FLAGS})
else()
    set(TAMSPRIG_TEST_PROGRAM_FLAGS)
    set(TAMSPRIG_TEST_PROGRAM_PCH ${TAMSPRIG_TEST_PCH})
endif()
