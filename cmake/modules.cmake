# garrison_module(<name> [DEPS <targets>...] [LIBS <libraries>...])
#
# One module per folder: every *.cpp that is not a *_test.cpp goes into the
# static library <name>; every *_test.cpp goes into the test program
# <name>_tests, registered with CTest case by case.
function(garrison_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(test_sources "")
  foreach(src ${all_sources})
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()

  # Modules register their types from static initialisers, so every module
  # library is linked whole wherever it is used.
  set(whole_deps "")
  foreach(dep ${M_DEPS})
    list(APPEND whole_deps "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()

  if(lib_sources)
    add_library(${name} STATIC ${lib_sources})
    target_include_directories(${name} PUBLIC ${GARRISON_ROOT})
    target_link_libraries(${name} PUBLIC ${whole_deps} ${M_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${GARRISON_ROOT})
    target_link_libraries(${name} INTERFACE ${whole_deps} ${M_LIBS})
  endif()

  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    if(lib_sources)
      set(self "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    else()
      set(self ${name})
    endif()
    # The test libraries come first: one that itself links this module
    # whole (the game links the renderer) then puts it once, after itself.
    target_link_libraries(${name}_tests PRIVATE ${M_TEST_LIBS} ${self} GTest::gtest GTest::gmock GTest::gtest_main)
    # Case names come from each table's name generator; NO_PRETTY_VALUES keeps
    # the printed parameter out of the ctest name.
    gtest_discover_tests(${name}_tests
      DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "GARRISON_ASSETS=${GARRISON_ROOT}/assets")
  endif()
endfunction()

# Links module libraries whole into an executable (app, benchmarks, fuzzers).
function(garrison_link_modules target)
  foreach(dep ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
endfunction()
