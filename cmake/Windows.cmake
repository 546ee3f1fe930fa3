# Windows build: the static library, the six setup programs, the external
# picture library and the Windows-side test programs run under Wine.
add_library(bilmex STATIC ${BILMEX_PORTABLE_SOURCES} ${BILMEX_WINDOWS_SOURCES})
target_include_directories(bilmex PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
target_link_libraries(bilmex PUBLIC gdi32 user32 comctl32 ole32)
bilmex_warnings(bilmex)

# The setup tool's Windows edge: system services and the shell link writer.
add_library(setup_win STATIC setup/system_win.cpp setup/shortcuts_win.cpp)
target_link_libraries(setup_win PUBLIC setup_core ole32 uuid shell32)
bilmex_warnings(setup_win)

# One setup program per product of the suite, side by side: SetupN.exe serves
# catalogue row N. Row 1 is the default of the entry point itself.
set(BILMEX_SETUP_PRODUCTS 1 2 3 4 5 6 CACHE STRING "Catalogue rows to build setup programs for")
foreach(product IN LISTS BILMEX_SETUP_PRODUCTS)
  add_executable(setup${product} WIN32 setup/main_win.cpp)
  set_target_properties(setup${product} PROPERTIES OUTPUT_NAME Setup${product})
  target_compile_definitions(setup${product} PRIVATE BILMEX_SETUP_PRODUCT=${product})
  target_link_libraries(setup${product} PRIVATE setup_win)
  bilmex_warnings(setup${product})
  bilmex_ship(setup${product})
endforeach()

# The text routines timed in this build, for tools/bench.sh to run under Wine.
add_executable(text_timing bench/windows/text_timing.cpp)
target_link_libraries(text_timing PRIVATE bilmex)
bilmex_warnings(text_timing)

# Reads a setup program's report box for the main job of the README.
add_executable(report_reader tools/report_reader.cpp)
target_include_directories(report_reader PRIVATE ${PROJECT_SOURCE_DIR})
bilmex_warnings(report_reader)

add_subdirectory(q06)

# ---- Wine tests: every tests/wine/NAME_test.cpp is one program, run in a
# fresh copy of a headless prefix made once per test run. ----
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(BILMEX_WINEARCH win32)
else()
  set(BILMEX_WINEARCH win64)
endif()
set(BILMEX_PREFIX_TEMPLATE ${PROJECT_BINARY_DIR}/wine/template)
add_test(NAME wine.prefix
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/make-prefix.sh ${BILMEX_PREFIX_TEMPLATE} ${BILMEX_WINEARCH})
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

file(GLOB BILMEX_WINE_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/wine/*_test.cpp)
foreach(source IN LISTS BILMEX_WINE_TESTS)
  get_filename_component(name ${source} NAME_WE)
  set(extra_sources "")
  string(REGEX REPLACE "_test$" "" stem ${name})
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/wine/${stem}.rc)
    list(APPEND extra_sources ${PROJECT_SOURCE_DIR}/tests/wine/${stem}.rc)
  endif()
  add_executable(${name} ${source} ${extra_sources})
  target_link_libraries(${name} PRIVATE bilmex setup_win)
  bilmex_warnings(${name})
  # The 32-bit build runs a smoke subset: the programs that accept --smoke.
  if(BILMEX_WINEARCH STREQUAL win32)
    file(STRINGS ${source} smoke REGEX "BILMEX_SMOKE_TEST")
    if(NOT smoke)
      continue()
    endif()
    set(args --smoke)
  else()
    set(args "")
  endif()
  add_test(NAME wine.${stem}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/run-in-prefix.sh ${BILMEX_PREFIX_TEMPLATE}
            ${BILMEX_WINEARCH} ${stem} $<TARGET_FILE:${name}> ${args})
  set_tests_properties(wine.${stem} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 600)
endforeach()

# What the picture tests share; the picture test loads the large photo that
# is made at test time.
add_subdirectory(tests/pictures)
set_property(TEST wine.pictures APPEND PROPERTY FIXTURES_REQUIRED large_photo)

# The demo program of the suite and the installable package.
add_subdirectory(demo)
include(${PROJECT_SOURCE_DIR}/cmake/Install.cmake)

# The setup's cost under Wine against a floor program (tools/bench.sh).
include(${PROJECT_SOURCE_DIR}/cmake/SetupBench.cmake)
