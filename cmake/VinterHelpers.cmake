# Precompiled headers. Every library compiles with the same flags, so they all
# share one precompiled header, made once by the first library (the
# framework); the ui libraries and the program library reuse it too. Test
# code compiles with flags of its own (VINTER_TEST_COMPILE_OPTIONS), so the
# tests share a second one, made once by the test support library, that also
# holds GoogleTest. A precompiled header is only valid for the flags it was
# made with: -Winvalid-pch (which CMake passes) says so when one is skipped.
set(VINTER_LIBRARY_PCH_HEADERS
  <QString> <QVariant> <QList> <QStringList> <QByteArray> <memory> <vector>)
set(VINTER_TEST_PCH_HEADERS
  <gtest/gtest.h> ${VINTER_LIBRARY_PCH_HEADERS}
  <QDir> <QFile> <QFileInfo> <QTemporaryDir> <functional>)

# Test code needs no full optimisation: it runs once per test run, and -O1
# compiles it much faster than the program's -O2. Debug builds keep -O0.
set(VINTER_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O1>)

# vinter_library_pch(<target>): gives a library the shared precompiled header.
function(vinter_library_pch name)
  get_property(owner GLOBAL PROPERTY VINTER_LIBRARY_PCH_OWNER)
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE ${VINTER_LIBRARY_PCH_HEADERS})
    set_property(GLOBAL PROPERTY VINTER_LIBRARY_PCH_OWNER ${name})
  endif()
endfunction()

# vinter_test_code(<target>): compiles a target of test code (test
# executables, their helper programs) as test code, with the tests' shared
# precompiled header, which the test support library makes
# (tests/support/CMakeLists.txt).
function(vinter_test_code name)
  target_compile_options(${name} PRIVATE ${VINTER_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM vinter_testsupport)
endfunction()

# vinter_static_library(<name> <folder> [DEPS ...]): a static library from every
# .cpp/.h/.ui/.qrc of the folder (not its subfolders), with the source root on
# the include path and Qt's core headers precompiled.
function(vinter_static_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui ${folder}/*.qrc)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vinter_library_pch(${name})
  # CMake 3.25 with Ninja reruns moc only for changes to the files it saw on
  # its last run: a header added since (a merge, a new window) never gets its
  # moc code, and the link fails on its vtable. When the list of headers
  # changes, the moc step's stamp goes, so the next build reruns it.
  set(headers ${srcs})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  string(SHA1 listed "${headers}")
  if(NOT "${VINTER_MOC_HEADERS_${name}}" STREQUAL "${listed}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
    set(VINTER_MOC_HEADERS_${name} "${listed}" CACHE INTERNAL "")
  endif()
endfunction()

# vinter_library(<name> [DEPS ...] [UI_DEPS ...]): the core library of the
# calling folder, and, when the folder has a ui/ subfolder, its windows as a
# library of their own, <name>_ui, over the core library, Qt Widgets and
# UI_DEPS (the ui libraries of lower folders that its windows use). A core
# library links Qt Core and Gui at most, never Widgets: the business objects,
# the scoring core and the command-line tools stay free of widgets.
function(vinter_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  vinter_static_library(${name} ${CMAKE_CURRENT_SOURCE_DIR} DEPS ${ARG_DEPS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    vinter_static_library(${name}_ui ${CMAKE_CURRENT_SOURCE_DIR}/ui
      DEPS ${name} ${ARG_UI_DEPS} Qt6::Widgets)
  endif()
endfunction()

# vinter_test(<name> [DEPS ...] [FIXTURES ...] [SHARDS <n>]): one GoogleTest
# executable from every .cpp of the calling folder, registered with ctest as
# one process, or as <n> processes that each run every n-th test (GoogleTest's
# sharding), named <name> or <name>/<i>of<n>. Every test passes in any order
# inside one process, so this is how the suite runs: a process per test would
# pay the start-up (Qt, the Firebird engine) hundreds of times. Shards spread
# a large executable over the cores; ctest runs executables side by side.
# --gtest_brief prints only the failures, each with its name and message,
# which --output-on-failure shows.
# An executable that links windows (a ui library or the program's library)
# runs under the program's own application object, the others under a plain
# one.
function(vinter_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;FIXTURES" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set(main vinter_testmain)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "_ui$" OR dep STREQUAL "vinter_program")
      set(main vinter_testmain_ui)
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} vinter_testsupport GTest::gtest GTest::gmock)
  # Window tests send their clicks and keys through Qt Test.
  if(main STREQUAL "vinter_testmain_ui")
    target_link_libraries(${name} PRIVATE Qt6::Test)
  endif()
  vinter_test_code(${name})

  set(entries)
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    list(APPEND entries ${name})
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(entry ${name}/${number}of${ARG_SHARDS})
      add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${entry} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND entries ${entry})
    endforeach()
  endif()
  # A whole executable takes minutes, not seconds.
  set_tests_properties(${entries} PROPERTIES TIMEOUT 1800 LABELS ${name})
  if(ARG_FIXTURES)
    set_tests_properties(${entries} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
endfunction()
