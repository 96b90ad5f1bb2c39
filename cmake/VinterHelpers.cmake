# vinter_library(<name> [DEPS ...]): a static library from every .cpp/.h/.ui of
# the calling folder (not its subfolders), with the source root on the include
# path and Qt's core headers precompiled.
function(vinter_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE
    <QString> <QVariant> <QList> <QStringList> <QByteArray> <memory> <vector>)
endfunction()

# vinter_test(<name> [DEPS ...]): one GoogleTest executable from every .cpp of
# the calling folder, registered with ctest.
function(vinter_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;FIXTURES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vinter_testsupport GTest::gtest GTest::gmock)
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
