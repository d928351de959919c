# kolbrane_add_tests(<name> [COST <seconds>] LIBS <libraries...> SOURCES <test sources...>)
# One GoogleTest program per folder; its cases are registered with CTest
# and run from the folder's tests/ directory so that tests/data/ is at hand.
# COST is each case's run time for CTest to go by before it has timed them
# (a fresh build tree): a parallel run starts the costly cases first, so
# that they do not trail behind the rest.
function(kolbrane_add_tests name)
  cmake_parse_arguments(ARG "" "COST" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${cost} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOLBRANE_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()
