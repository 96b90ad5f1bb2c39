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
  target_precompile_headers(${name} PRIVATE
    <QString> <QVariant> <QList> <QStringList> <QByteArray> <memory> <vector>)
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

# vinter_test(<name> [DEPS ...]): one GoogleTest executable from every .cpp of
# the calling folder, registered with ctest. An executable that links windows
# (a ui library or the program's library) runs under the program's own
# application object, the others under a plain one.
function(vinter_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;FIXTURES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set(main vinter_testmain)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "_ui$" OR dep STREQUAL "vinter_program")
      set(main vinter_testmain_ui)
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} vinter_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QString> <QVariant>)
  if(ARG_FIXTURES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}"
                 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
