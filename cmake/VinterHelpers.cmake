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

# Unity builds: each library and test executable compiles its sources in
# batches, one translation unit a batch, so the Qt and model headers that
# every file includes are parsed once a batch instead of once a file. That
# is most of a cold build's time (a batch of sixteen model files compiles in
# a tenth of the time the sixteen take one by one). On by default;
# -DVINTER_UNITY_BUILD=OFF (VINTER_UNITY=0 for the scripts) compiles each
# source alone, which a change to one file rebuilds faster. (The option
# stands in CMakeLists.txt: ccache's mode depends on it.)
set(VINTER_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in one unity batch")

# In a batch, the file-local names of its sources (anonymous namespaces)
# meet. A test source keeps its own names apart: everything after its
# includes stands in a namespace named after the file (tests/*/x_test.cpp:
# namespace x_test), so its helpers, fixtures and using-directives reach no
# other source of the batch. In the program's sources, names that several
# sources define for themselves are renamed per source by a macro around
# each source of a batch; only names that stand in no header (ours, Qt's,
# the standard library's, GoogleTest's) can be renamed so. A source whose
# clash cannot be renamed that way compiles on its own (VINTER_UNITY_SKIP),
# and so does a source whose using-directives at file scope would reach the
# sources after it. A new "redefinition of '{anonymous}::Name'" in a unity
# build: add Name here, or the source below.
set(VINTER_UNITY_LOCAL_NAMES
  ArialFont ErrorText FillSorted GRunning GWindow HasShotValue HookedPrint IntOr
  KAutoRefreshInterval KBlue KCaption KCarriageReturn KColumnWidth KColumnWidths KColumns
  KCompetitionID KCount KCrLf KDelimiter KDivisorTexts KExportDirectory KFirstColumnWidth
  KFooterText KGreen KHeaderHeight KHighValueColor KInnerTenColor KKindRole KLightGrey KMargin
  KMidGrey KPageHeight KPageWidth KPreviewHeight KPreviewWidth KRefreshInterval KResultViewID
  KRowHeight KShotViewVisible KShowListOnOpen KTexts KUnlimitedTexts KeySection LicensesRelation
  MonitorTexts NewButton NewEdit NewLabel NewList NumberEdit OneOf OwnFont Qc RefActionText RowID
  SameName SelectRow SelectedID SetArial ShotText TColumnDesign TCommentRowDelegate TWaitCursor
  TextHeight TextOut TextWidth TruncInt clBlackColor)
set(VINTER_UNITY_SKIP
  src/displays/lane_monitor.cpp src/displays/liga_monitor.cpp
  src/displays/ui/result_monitor_form.cpp src/displays/ui/run_form_parts.cpp
  src/displays/ui/run_result_monitor_form.cpp src/entry/print_extra_series.cpp
  src/entry/print_result_geb_teams.cpp src/entry/ui/participant_copy_results_form.cpp
  src/entry/ui/participant_open_match_form.cpp
  src/entry/ui/participants_short_competition_form.cpp src/entry/ui/result_edit_form.cpp
  src/entry/ui/result_edit_multi_discipline_form.cpp src/entry/ui/result_edit_options_form.cpp
  src/entry/ui/result_edit_shotgun_squad_form.cpp src/entry/ui/shot_edit_form.cpp
  src/exchange/ui/import_csv_startlist_form.cpp src/exchange/ui/import_from_file_form.cpp
  src/exchange/ui/import_queue_form.cpp src/finals/ui/final_display_form.cpp
  src/finals/ui/final_participants_form.cpp src/finals/ui/final_results_edit_form.cpp
  src/framework/number_format.cpp src/links/comm_port_driver.cpp src/links/ui/intarso_main_form.cpp
  src/links/ui/link_participants_form.cpp src/links/ui/haering_control_settings_form.cpp
  src/links/ui/intarso_control_settings_form.cpp src/links/ui/intarso_lane_settings_form.cpp
  src/links/ui/intarso_lane_settings_range_form.cpp
  src/links/ui/choose_target_reader_form.cpp src/links/ui/target_reader_test_form.cpp
  src/masterdata/ui/shooter_photo_cut_form.cpp src/masterdata/ui/shooter_photo_form.cpp
  src/masterdata/ui/shooter_photo_resize_form.cpp
  src/masterdata/ui/shooters_form.cpp src/reports/print_individual_result.cpp
  src/reports/print_individual_result_graphic.cpp src/reports/print_panel_participant_list.cpp
  src/reports/print_result_liga.cpp src/reports/print_result_list_open_match.cpp
  src/reports/print_team_result.cpp src/reports/score_card_items.cpp
  src/setup/ui/disciplines_add_from_template_form.cpp)

set(code_before "#ifndef VINTER_UNITY_LOCAL\n#define VINTER_UNITY_PASTE(name, id) name##_##id\n#define VINTER_UNITY_LOCAL(name, id) VINTER_UNITY_PASTE(name, id)\n#endif")
set(code_after "")
foreach(local ${VINTER_UNITY_LOCAL_NAMES})
  string(APPEND code_before "\n#define ${local} VINTER_UNITY_LOCAL(${local}, VINTER_UNITY_ID)")
  string(APPEND code_after "#undef ${local}\n")
endforeach()
set(VINTER_UNITY_CODE_BEFORE "${code_before}")
set(VINTER_UNITY_CODE_AFTER "${code_after}")
unset(code_before)
unset(code_after)

# vinter_unity(<target>): compiles the target in unity batches when they are on.
function(vinter_unity name)
  if(NOT VINTER_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${VINTER_UNITY_BATCH_SIZE}
    UNITY_BUILD_UNIQUE_ID VINTER_UNITY_ID
    UNITY_BUILD_CODE_BEFORE_INCLUDE "${VINTER_UNITY_CODE_BEFORE}"
    UNITY_BUILD_CODE_AFTER_INCLUDE "${VINTER_UNITY_CODE_AFTER}")
  # A source of a batch is an included file to the compiler, which then
  # takes a test fixture of its anonymous namespace for one a header leaks.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  get_target_property(srcs ${name} SOURCES)
  foreach(src ${srcs})
    get_filename_component(full "${src}" ABSOLUTE)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${full}")
    if(rel IN_LIST VINTER_UNITY_SKIP)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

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
  vinter_unity(${name})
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
  # Window tests send their clicks and keys through Qt Test, which the test
  # support library brings (its library and headers, not the Qt6::Test
  # target: that one defines the build folder's path on every compile, and
  # no test of a second clone would then find the first one's in ccache).
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} vinter_testsupport GTest::gtest GTest::gmock)
  vinter_test_code(${name})
  vinter_unity(${name})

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
