# The installer packages of the suite: for each catalogue row an installer
# and an updater (installer/product.nsi, built with NSIS's makensis) in
# <build>/installers/, named <displayName>-instalador.exe and
# <displayName>-atualizador.exe. The rows' values are read from the catalogue
# rows in setup/products.inc, the one place that holds them.
#
# Also here: the uninstaller's shortcut reader (its portable core is tested
# and fuzzed natively) and the stand-in product programs, packed when the
# real programs are not at hand.

add_library(installer_core STATIC
  ${PROJECT_SOURCE_DIR}/installer/link_target.cpp
  ${PROJECT_SOURCE_DIR}/installer/shortcut_removal.cpp
  ${PROJECT_SOURCE_DIR}/installer/package_action.cpp)
target_link_libraries(installer_core PUBLIC setup_core)
bilmex_warnings(installer_core)

if(NOT WIN32)
  target_link_libraries(native_tests PRIVATE installer_core)
  return()
endif()

set(BILMEX_PRODUCT_VERSION 1.0.0 CACHE STRING
  "Version of the products' installer packages, shown in Add or remove programs")
set(BILMEX_PRODUCT_PROGRAMS "" CACHE PATH
  "Folder holding the real product programs (Zot.exe, ...); a stand-in is packed for each one missing")
if(NOT BILMEX_PRODUCT_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
  message(FATAL_ERROR "BILMEX_PRODUCT_VERSION: up to four numbers separated by dots")
endif()
# The package's version block wants exactly four parts.
set(version4 ${BILMEX_PRODUCT_VERSION})
string(REGEX MATCHALL "\\." dots ${version4})
list(LENGTH dots dot_count)
while(dot_count LESS 3)
  string(APPEND version4 ".0")
  math(EXPR dot_count "${dot_count} + 1")
endwhile()

# ---- The catalogue rows, as setup/products.inc holds them ----
set(rows_file ${PROJECT_SOURCE_DIR}/setup/products.inc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rows_file})
file(STRINGS ${rows_file} rows REGEX "^BILMEX_PRODUCT")
set(BILMEX_INSTALLER_PRODUCTS "")
set(expected 0)
set(text "\"([^\"]*)\"")
foreach(row IN LISTS rows)
  math(EXPR expected "${expected} + 1")
  if(NOT row MATCHES "^BILMEX_PRODUCT\\(([0-9]+), ${text}, ${text}, ${text}\\)$"
     OR NOT CMAKE_MATCH_1 EQUAL expected)
    message(FATAL_ERROR "setup/products.inc: row ${expected} is not "
      "BILMEX_PRODUCT(${expected}, \"name\", \"program\", \"folder\"): ${row}")
  endif()
  # C++ spells a backslash as two.
  foreach(field 2 3 4)
    string(REPLACE "\\\\" "\\" CMAKE_MATCH_${field} "${CMAKE_MATCH_${field}}")
  endforeach()
  set(product_${expected}_name "${CMAKE_MATCH_2}")
  set(product_${expected}_program "${CMAKE_MATCH_3}")
  set(product_${expected}_folder "${CMAKE_MATCH_4}")
  list(APPEND BILMEX_INSTALLER_PRODUCTS ${expected})
endforeach()
if(NOT expected EQUAL 6)
  message(FATAL_ERROR "setup/products.inc: found ${expected} catalogue rows, expected 6")
endif()

# ---- What the packages carry besides the setup programs ----
add_executable(link_target WIN32 ${PROJECT_SOURCE_DIR}/installer/link_target_win.cpp)
set_target_properties(link_target PROPERTIES OUTPUT_NAME LinkTarget)
target_link_libraries(link_target PRIVATE installer_core setup_win)
bilmex_warnings(link_target)
bilmex_ship(link_target)

# The stand-ins are test programs (tests/standin), one per row, named as the
# row's program, in <build>/standin/.
foreach(n IN LISTS BILMEX_INSTALLER_PRODUCTS)
  string(REGEX REPLACE "\\.[eE][xX][eE]$" "" stem "${product_${n}_program}")
  add_executable(standin${n} WIN32 ${PROJECT_SOURCE_DIR}/tests/standin/standin.cpp)
  set_target_properties(standin${n} PROPERTIES OUTPUT_NAME ${stem}
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/standin)
  target_compile_definitions(standin${n} PRIVATE BILMEX_STANDIN_PRODUCT=${n})
  target_link_libraries(standin${n} PRIVATE setup_core)
  bilmex_warnings(standin${n})
  bilmex_sign(standin${n})  # packed, so signed with the rest
  # The program the packages carry for the row.
  set(program_${n} $<TARGET_FILE:standin${n}>)
  if(BILMEX_PRODUCT_PROGRAMS AND EXISTS "${BILMEX_PRODUCT_PROGRAMS}/${product_${n}_program}")
    set(program_${n} "${BILMEX_PRODUCT_PROGRAMS}/${product_${n}_program}")
  endif()
endforeach()

# The Wine tests of the packages (tests/wine/installer*_test.cpp).
set(BILMEX_INSTALLER_TESTS installer installer_method2 installer_pages)
foreach(test IN LISTS BILMEX_INSTALLER_TESTS)
  if(TARGET ${test}_test)
    target_compile_definitions(${test}_test PRIVATE
      BILMEX_PRODUCT_VERSION="${BILMEX_PRODUCT_VERSION}")
  endif()
endforeach()

# ---- The Windows Installer packages ----
include(${PROJECT_SOURCE_DIR}/cmake/Msi.cmake)

# ---- The NSIS packages ----
find_program(BILMEX_MAKENSIS makensis)
if(NOT BILMEX_MAKENSIS OR NOT EXISTS "${BILMEX_MAKENSIS}")
  message(NOTICE "makensis not found (Debian package nsis; tools/install-deps.sh installs it): "
    "the installer packages are not built and their Wine tests are disabled")
  foreach(test IN LISTS BILMEX_INSTALLER_TESTS)
    if(TEST wine.${test})
      set_tests_properties(wine.${test} PROPERTIES DISABLED TRUE)
    endif()
  endforeach()
  return()
endif()

set(installer_dir ${PROJECT_BINARY_DIR}/installers)
set(all_packages "")
foreach(n IN LISTS BILMEX_INSTALLER_PRODUCTS)
  set(program ${program_${n}})
  string(REGEX REPLACE "\\\\[^\\\\]*$" "" suite_folder "${product_${n}_folder}")
  set(defines
    -DPRODUCT=${n}
    "-DDISPLAY_NAME=${product_${n}_name}"
    "-DPROGRAM_FILE=${product_${n}_program}"
    "-DFOLDER=${product_${n}_folder}"
    "-DSUITE_FOLDER=${suite_folder}"
    -DVERSION=${BILMEX_PRODUCT_VERSION}
    -DVERSION4=${version4}
    "-DPROGRAM=${program}"
    -DSETUP=$<TARGET_FILE:setup${n}>
    -DLINK_TARGET=$<TARGET_FILE:link_target>)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    list(APPEND defines -DPRODUCT_64BIT)
  endif()
  set(packages "")
  foreach(kind IN ITEMS instalador atualizador)
    set(package ${installer_dir}/${product_${n}_name}-${kind}.exe)
    set(kind_define "")
    if(kind STREQUAL atualizador)
      set(kind_define -DUPDATER)
    endif()
    # The uninstaller the package writes, kept for the release.
    set(uninstaller ${installer_dir}/uninstallers/${product_${n}_name}-${kind}.exe)
    bilmex_nsis_finalize(finalize ${uninstaller})
    add_custom_command(OUTPUT ${package} BYPRODUCTS ${uninstaller}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${installer_dir}
      COMMAND ${BILMEX_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 ${defines} ${kind_define}
              ${finalize} -DOUTFILE=${package} ${PROJECT_SOURCE_DIR}/installer/product.nsi
      DEPENDS ${PROJECT_SOURCE_DIR}/installer/product.nsi setup${n} standin${n} link_target
              ${program} ${BILMEX_SIGN_SCRIPT}
      COMMENT "makensis: ${product_${n}_name}-${kind}.exe"
      VERBATIM)
    list(APPEND packages ${package})
    bilmex_ship_files(installers ${package} ${uninstaller})
  endforeach()
  add_custom_target(installer${n} DEPENDS ${packages})
  list(APPEND all_packages ${packages})
endforeach()
add_custom_target(installers ALL DEPENDS ${all_packages})
