# Host build: the portable code and its GoogleTest suite.
find_package(GTest REQUIRED)

file(GLOB BILMEX_NATIVE_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/native/*.cpp)
add_executable(native_tests ${BILMEX_NATIVE_TESTS})
target_link_libraries(native_tests PRIVATE bilmex_core setup_core GTest::gtest_main)
bilmex_warnings(native_tests)
include(GoogleTest)
gtest_discover_tests(native_tests DISCOVERY_TIMEOUT 60)

if(BILMEX_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB BILMEX_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  add_executable(bilmex_bench ${BILMEX_BENCH_SOURCES})
  target_link_libraries(bilmex_bench PRIVATE bilmex_core setup_core benchmark::benchmark_main)
  bilmex_warnings(bilmex_bench)
  include(${PROJECT_SOURCE_DIR}/cmake/LoopAlignment.cmake)
  target_compile_options(bilmex_core PRIVATE ${BILMEX_LOOP_ALIGNMENT})
  target_compile_options(bilmex_bench PRIVATE ${BILMEX_LOOP_ALIGNMENT})
endif()

# Business days against outside calendars (not repeated under the sanitizers:
# the native suite runs there already).
if(NOT BILMEX_SANITIZE)
  add_subdirectory(tests/differential)
endif()
