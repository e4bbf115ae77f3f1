# One target a folder. Sources are globbed, and a subfolder with its own CMakeLists.txt is a target of its own.

# The .cpp files below the given folders, less those of subfolders that have their own CMakeLists.txt.
function(tamsprig_sources result)
    set(all)
    foreach(folder IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH folder NORMALIZE)
        string(REGEX REPLACE "/$" "" folder ${folder})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cpp)
        file(GLOB_RECURSE nested RELATIVE ${folder} ${folder}/*/CMakeLists.txt)
        foreach(list_file IN LISTS nested)
            cmake_path(GET list_file PARENT_PATH own)
            list(FILTER sources EXCLUDE REGEX "^${own}/")
        endforeach()
        list(TRANSFORM sources PREPEND ${folder}/)
        list(APPEND all ${sources})
    endforeach()
    set(${result} ${all} PARENT_SCOPE)
endfunction()

# Adds every folder below `root` that has a CMakeLists.txt.
function(tamsprig_add_folders root)
    cmake_path(ABSOLUTE_PATH root NORMALIZE)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
    foreach(list_file IN LISTS lists)
        cmake_path(GET list_file PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Shared by the target kinds below. Options:
#   FOLDERS a b    where the sources are (default: the current folder)
#   SOURCES a b    files, in place of the folders
#   LINKS a b      public dependencies
#   PRIVATE a b    private dependencies
#   PACKAGES a b   private pkg-config packages
#   ROOT a b       the folders that its include root shows, where those of its sources are not all: a benchmark that
#                  compiles a few files of the services shows the services' folders that hold them
#   OPTIMIZED      -O2 in every preset, for pixel and sample loops; also frees the flags from the precompiled header's
#   TESTING        may include GoogleTest and the headers under tests/
#   UNSHIPPED      a program that only developers run and whose speed nothing times, or a library that only such a
#                  program links: the release build compiles its sources without the optimiser, as it does the tests'
#                  own. The linker keeps the first copy of an inline function that it meets, so code at -O0 hands its
#                  copies to the optimised code of the program that links it: the debug screens' `tools` would give
#                  the game some 350, `Node::Size` among them. Not for what the build runs at length (the content
#                  compiler, the films), nor for the driver, whose own steps at -O0 made each `play-level` a sixth
#                  longer
#   FIXTURES       a test program that includes the game's fixtures: takes the header that `test_fixtures` makes, which
#                  holds them with the tests' header, in place of the tests' header alone
#   OWN_ROOT       its include root serves its own sources alone and is not handed to what links it, which sees it
#                  through a root of its own: a folder of the services, which the features see through `services`
macro(tamsprig_parse_target)
    cmake_parse_arguments(arg "OPTIMIZED;TESTING;UNSHIPPED;FIXTURES;OWN_ROOT" "" "FOLDERS;SOURCES;LINKS;PRIVATE;PACKAGES;ROOT"
                          ${ARGN})
    if(NOT arg_SOURCES)
        if(NOT arg_FOLDERS)
            set(arg_FOLDERS .)
        endif()
        tamsprig_sources(arg_SOURCES ${arg_FOLDERS})
    endif()
endmacro()

# Sources that the unity build compiles alone, outside the batches of their target, because they bring names into the
# rest of the file, which in a batch would reach the files after them: a `using enum` outside a function (enumerators
# such as None and Active clash across enums), a using-directive for any namespace but the project's own, the rules',
# the tests' and the standard library's, as they open namespaces of constants and records whose names clash with
# others, and a using-declaration of a name of the project's (`using PassportPage::Toggle;` made Toggle mean that
# enumerator in the next file of its batch); the mocking library's and the standard library's names are the same in
# every file that brings them in. Such lines are kept to their file where the file puts its code in a namespace named
# for it (`namespace QFN::GridTests` in GridTest.cpp, the name unique in its target): the names they bring in reach only
# that namespace, and the file goes into its batch. A file named in the list below is compiled alone as well; none is,
# since the file-local names that clashed across the files of a target were made distinct. What no line shows, two
# files of a batch that define one file-local name, `scripts/batches` finds by compiling the batches.
set(TAMSPRIG_UNITY_ALONE)
list(TRANSFORM TAMSPRIG_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/)

function(tamsprig_unity_alone)
    if(NOT TAMSPRIG_UNITY)
        return()
    endif()
    set(harmless "^using namespace (QFN::)?(QFN|Match3|Actions|Testing|testing|std)(::[A-Za-z_:]+)?;")
    set(harmless_name "^using (::)?(testing|std)::[A-Za-z_0-9:~]+;")
    foreach(source IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH source NORMALIZE OUTPUT_VARIABLE full)
        if(NOT full MATCHES "\\.cpp$" OR NOT EXISTS ${full})
            continue()
        endif()
        set(alone OFF)
        if(full IN_LIST TAMSPRIG_UNITY_ALONE)
            set(alone ON)
        endif()
        cmake_path(GET full STEM stem)
        set(own "^namespace ([A-Za-z_0-9]+::)*${stem}s {$")
        set(own_end "^}  // namespace ([A-Za-z_0-9]+::)*${stem}s$")
        set(inside OFF)
        file(STRINGS ${full} opens
             REGEX "^(namespace |}  // namespace |using (enum |namespace |(::)?[A-Za-z_][A-Za-z_0-9]*::[A-Za-z_0-9:~]+;))")
        foreach(line IN LISTS opens)
            if(line MATCHES "${own}")
                set(inside ON)
            elseif(line MATCHES "${own_end}")
                set(inside OFF)
            elseif(inside OR line MATCHES "^(namespace|})")
                continue()
            elseif(line MATCHES "^using (enum|namespace) ")
                if(NOT line MATCHES "${harmless}")
                    set(alone ON)
                endif()
            elseif(NOT line MATCHES "${harmless_name}")
                set(alone ON)
            endif()
        endforeach()
        if(alone)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# Each target of src/ and devtools/ includes through a root of its own in the build folder, which holds its folders
# alone, each a link to the folder of the sources under the path from src/ or devtools/ ("level/" for src/level/,
# "board/render/" for the board's renderer); a library hands its root to what links it. So a file finds the headers of
# its own target and of those that it links, and an include of anything else does not compile, in every preset. A link
# to a folder shows the folders inside it too, which are those of a target below it that it links: the wallet's
# `economy/wallet/` inside the economy's `economy/`. The sources of a target in the folder of src/ or devtools/ itself (the
# game's main.cpp) take no root, as that would show every folder.

# Makes the root `name` of the build folder hold a link to each of the given folders, each under its path from src/ or
# devtools/, and nothing else, and sets `result` to it. A folder inside another of them is shown by the other's link.
# The roots of the developers' programs lie apart from those of the game, in devtools/include/ of the build folder, so
# that clang-tidy's filter of headers (/src/ and /roots/) passes over theirs, as it passes over devtools/.
function(tamsprig_make_root result name)
    if(ARGN MATCHES "^${CMAKE_SOURCE_DIR}/devtools/")
        set(root ${CMAKE_BINARY_DIR}/devtools/include/${name})
    else()
        set(root ${CMAKE_BINARY_DIR}/roots/${name})
    endif()
    set(${result} ${root} PARENT_SCOPE)
    set(folders ${ARGN})
    foreach(folder IN LISTS ARGN)
        foreach(outer IN LISTS ARGN)
            if(folder MATCHES "^${outer}/")
                list(REMOVE_ITEM folders ${folder})
            endif()
        endforeach()
    endforeach()
    # A root is made again only when its folders change; the links show what is added inside them meanwhile.
    string(JOIN "\n" listed ${folders})
    set(made "")
    if(EXISTS ${root}.folders)
        file(READ ${root}.folders made)
    endif()
    if(NOT made STREQUAL listed OR NOT IS_DIRECTORY ${root})
        file(REMOVE_RECURSE ${root})
        file(MAKE_DIRECTORY ${root})
        foreach(folder IN LISTS folders)
            string(REGEX REPLACE "^${CMAKE_SOURCE_DIR}/(src|devtools)/" "" relative ${folder})
            cmake_path(GET relative PARENT_PATH parent)
            file(MAKE_DIRECTORY ${root}/${parent})
            file(CREATE_LINK ${folder} ${root}/${relative} SYMBOLIC)
        endforeach()
        file(WRITE ${root}.folders "${listed}")
    endif()
endfunction()

# Gives the target the root of the folders below src/ or devtools/ that hold the given sources or folders. With OWN, the
# root is the target's own and not handed to what links it.
function(tamsprig_include_root name)
    cmake_parse_arguments(root "OWN" "" "" ${ARGN})
    set(folders)
    foreach(path IN LISTS root_UNPARSED_ARGUMENTS)
        cmake_path(ABSOLUTE_PATH path NORMALIZE)
        if(NOT IS_DIRECTORY ${path})
            cmake_path(GET path PARENT_PATH path)
        endif()
        string(REGEX REPLACE "/$" "" path ${path})
        foreach(top IN ITEMS ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/devtools)
            if(path MATCHES "^${top}/")
                list(APPEND folders ${path})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    if(NOT folders)
        return()
    endif()
    tamsprig_make_root(root ${name} ${folders})
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "EXECUTABLE" OR root_OWN)
        target_include_directories(${name} PRIVATE ${root})
    else()
        target_include_directories(${name} PUBLIC ${root})
    endif()
endfunction()

macro(tamsprig_configure_target name)
    set(own_root)
    if(arg_OWN_ROOT)
        set(own_root OWN)
    endif()
    if(arg_ROOT)
        tamsprig_include_root(${name} ${own_root} ${arg_ROOT})
    elseif(arg_FOLDERS)
        tamsprig_include_root(${name} ${own_root} ${arg_FOLDERS})
    else()
        tamsprig_include_root(${name} ${own_root} ${arg_SOURCES})
    endif()
    tamsprig_unity_alone(${arg_SOURCES})
    target_link_libraries(${name} PUBLIC fmt::fmt ${arg_LINKS} PRIVATE ${arg_PRIVATE})
    if(arg_PACKAGES)
        pkg_check_modules(${name}_packages QUIET REQUIRED IMPORTED_TARGET GLOBAL ${arg_PACKAGES})
        # The threading define is implied by -pthread, and any other flag would invalidate the precompiled header.
        set_property(TARGET PkgConfig::${name}_packages PROPERTY INTERFACE_COMPILE_OPTIONS "")
        set(defines ${${name}_packages_CFLAGS_OTHER})
        list(FILTER defines INCLUDE REGEX "^-D")
        list(FILTER defines EXCLUDE REGEX "_REENTRANT|_SOURCE")
        target_compile_options(${name} PRIVATE ${defines})
        target_link_libraries(${name} PRIVATE PkgConfig::${name}_packages)
    endif()
    if(arg_TESTING)
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_link_libraries(${name} PUBLIC GTest::gmock)
        get_target_property(type ${name} TYPE)
        if(arg_FIXTURES)
            target_compile_options(${name} PRIVATE ${TAMSPRIG_TEST_PROGRAM_FLAGS})
            set_property(TARGET ${name} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM test_fixtures)
        elseif(type STREQUAL "EXECUTABLE")
            target_compile_options(${name} PRIVATE ${TAMSPRIG_TEST_PROGRAM_FLAGS} ${TAMSPRIG_TEST_PROGRAM_PCH})
        else()
            target_compile_options(${name} PRIVATE ${TAMSPRIG_TEST_PCH})
        endif()
    elseif(arg_OPTIMIZED AND TAMSPRIG_FLAVOUR MATCHES "dev|debug|asan")
        target_compile_options(${name} PRIVATE -O2 "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h")
    elseif(arg_UNSHIPPED AND TAMSPRIG_TEST_PROGRAM_FLAGS)
        target_compile_options(${name} PRIVATE ${TAMSPRIG_TEST_PROGRAM_FLAGS} ${TAMSPRIG_TEST_PROGRAM_PCH})
    else()
        target_compile_options(${name} PRIVATE ${TAMSPRIG_PCH})
    endif()
endmacro()

function(tamsprig_library name)
    tamsprig_parse_target(${ARGN})
    if(NOT arg_SOURCES)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_LINKS})
        return()
    endif()
    if(TAMSPRIG_SHARED_LIBRARIES)
        add_library(${name} SHARED ${arg_SOURCES})
    else()
        add_library(${name} STATIC ${arg_SOURCES})
    endif()
    tamsprig_configure_target(${name})
endfunction()

# A library over the shared services, which programs link together with the other features as `game`. The features
# stand in the order of the table of docs/architecture.md, from the top down: each includes and calls only the shared
# services, the rows below them and the features that LINKS names, which lie below it, and a developers' shared build
# links it refusing any other symbol. Options:
#   LINKS a b       the features below it that it uses
function(tamsprig_feature name)
    cmake_parse_arguments(feature "" "" "LINKS" ${ARGN})
    tamsprig_library(${name} ${feature_UNPARSED_ARGUMENTS} LINKS services ${feature_LINKS})
    target_link_libraries(game INTERFACE ${name})
    tamsprig_hold_links(${name})
endfunction()

# Has the developers' shared builds refuse the library any symbol that it and what it links do not define, so that it
# cannot call what lies above it. A sanitised library leaves the sanitiser's runtime to the program, so there it is not
# checked.
function(tamsprig_hold_links name)
    if(TAMSPRIG_SHARED_LIBRARIES AND NOT TAMSPRIG_FLAVOUR MATCHES "asan|fuzz")
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# The shared services and views, over the lower layers, which every feature links and which call none. FOLDERS lists
# their folders from the top down; each is a library `<name>_<folder>` that links the one below it (the lowest, the
# lower layers), sees only its own folder and those below it, and is held to them at link time, so that an include or
# a call that climbs between them fails. `name` is what the features link: it links them all and hands on one root of
# all the folders, so that the features' units see the services through one include path. PACKAGES names, for each
# folder that needs one, `folder:package`.
function(tamsprig_services name)
    cmake_parse_arguments(services "" "" "FOLDERS;PACKAGES" ${ARGN})
    set(folders ${services_FOLDERS})
    list(TRANSFORM folders PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(seen)
    set(below lower_layers)
    set(from_bottom ${services_FOLDERS})
    list(REVERSE from_bottom)
    foreach(folder IN LISTS from_bottom)
        list(PREPEND seen ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
        set(packages)
        foreach(entry IN LISTS services_PACKAGES)
            if(entry MATCHES "^${folder}:(.+)$")
                list(APPEND packages ${CMAKE_MATCH_1})
            endif()
        endforeach()
        if(packages)
            set(packages PACKAGES ${packages})
        endif()
        tamsprig_library(${name}_${folder} FOLDERS ${folder} ROOT ${seen} OWN_ROOT LINKS ${below} ${packages})
        tamsprig_hold_links(${name}_${folder})
        set(below ${name}_${folder})
    endforeach()
    add_library(${name} INTERFACE)
    tamsprig_make_root(root ${name} ${folders})
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${below})
    target_link_libraries(game INTERFACE ${name})
endfunction()

# The top row: start-up, login, restart and the registration of every screen, pop-up and service. It links the
# features and all below them, and only programs and tests link it.
function(tamsprig_top name)
    tamsprig_library(${name} ${ARGN} LINKS game)
endfunction()

# A library that every feature may use and that links only what it names.
function(tamsprig_layer name)
    tamsprig_library(${name} ${ARGN})
    target_link_libraries(lower_layers INTERFACE ${name})
endfunction()

# A library whose objects carry the compiler's intermediate code beside their machine code in the release build.
function(tamsprig_carry_bitcode name)
    target_compile_options(${name} PRIVATE ${TAMSPRIG_BITCODE})
endfunction()

# A program that the release build links through gold, optimising across their files the libraries that carry it.
function(tamsprig_link_time_optimise name)
    target_link_options(${name} PRIVATE ${TAMSPRIG_BITCODE_LINK})
endfunction()

# What ./play builds: the game, its content and the developers' programs.
add_custom_target(programs)

function(tamsprig_program name)
    tamsprig_parse_target(${ARGN})
    add_executable(${name} ${arg_SOURCES})
    tamsprig_configure_target(${name})
    if(name MATCHES "^tamsprig")
        add_dependencies(programs ${name})
    endif()
    if(arg_LINKS MATCHES "game|app|engine_support|driver")
        add_dependencies(${name} content)
    endif()
endfunction()

# Whether the given sources include, themselves or through a header of tests/, one of the headers that `test_fixtures`
# precompiles. Those headers bring in the game's start-up and the player's whole save, which each batch of such a
# program would parse again; a program of the lower layers that includes none of them keeps the tests' header alone,
# as it compiled slower with the larger one (`test_match3_model`).
function(tamsprig_includes_fixtures result)
    set(${result} OFF PARENT_SCOPE)
    set(queue ${ARGN})
    set(seen)
    while(queue)
        list(POP_FRONT queue file)
        if(file IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${file})
        cmake_path(GET file PARENT_PATH folder)
        file(STRINGS ${file} lines REGEX "^#include \"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
            if(header IN_LIST TAMSPRIG_FIXTURE_HEADERS)
                set(${result} ON PARENT_SCOPE)
                return()
            elseif(EXISTS ${folder}/${header})
                list(APPEND queue ${folder}/${header})
            elseif(EXISTS ${CMAKE_SOURCE_DIR}/tests/${header})
                list(APPEND queue ${CMAKE_SOURCE_DIR}/tests/${header})
            endif()
        endforeach()
    endwhile()
endfunction()

# The tests of one folder: tests/a/b becomes the program test_a_b.
function(tamsprig_test)
    cmake_parse_arguments(test "" "FOLDER" "" ${ARGN})
    if(NOT test_FOLDER)
        set(test_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/tests ${test_FOLDER})
    string(REPLACE "/" "_" name "test_${name}")
    file(GLOB sources CONFIGURE_DEPENDS ${test_FOLDER}/*.cpp)
    set(fixtures)
    tamsprig_includes_fixtures(uses ${sources})
    if(uses AND TARGET test_fixtures)
        set(fixtures FIXTURES)
    endif()
    tamsprig_program(${name} TESTING ${fixtures} SOURCES ${sources} ${CMAKE_SOURCE_DIR}/cmake/SanitizerOptions.cpp
                     ${test_UNPARSED_ARGUMENTS} PRIVATE GTest::gtest_main)
    # Compiled without the optimiser, a test's batch is mostly the parse of the headers that its files share, so a
    # program's sources make one batch of up to twice the size: `test_level`'s 24 took a quarter less as one.
    math(EXPR size "${TAMSPRIG_UNITY_BATCH} * 2")
    set_property(TARGET ${name} PROPERTY UNITY_BUILD_BATCH_SIZE ${size})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 900)
endfunction()

# A libFuzzer target, guided by coverage in the fuzz preset. The asan preset runs it briefly as a test.
function(tamsprig_fuzzer name)
    if(TAMSPRIG_FLAVOUR MATCHES "asan|fuzz")
        tamsprig_program(${name} OPTIMIZED ${ARGN})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
        add_test(NAME ${name} COMMAND ${name} -runs=2000 -seed=1)
    endif()
endfunction()

function(tamsprig_benchmark name)
    tamsprig_program(${name} ${ARGN} PRIVATE benchmark::benchmark_main bench_support)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
endfunction()
