# The Windows Installer packages of the suite: for each catalogue row one
# package of this build's architecture (installer/product.wxs, built with
# Debian's wixl and finished with msibuild, both from msitools) in
# <build>/msi/, named <displayName>-<version>-<x64|x86>.msi; target `msi`.
# Included by cmake/Installer.cmake, which has read the catalogue rows.
#
# Codes: the upgrade codes are written down in installer/upgrade-codes.txt;
# a product code is derived from the upgrade code and the version (one per
# version), the component codes from the upgrade code and the file, and the
# package code, at build time, from everything the package is made of.

find_program(BILMEX_WIXL wixl REQUIRED)
find_program(BILMEX_MSIBUILD msibuild REQUIRED)

# The packages' own action (PackageAction.dll, carried in the package): runs
# the setup and the shortcut removal on a window station nobody sees and
# writes their output into the installer's log. The runner is shared with the
# Wine tests, which start the setup the same way.
add_library(installer_win STATIC ${PROJECT_SOURCE_DIR}/installer/hidden_run_win.cpp)
target_include_directories(installer_win PUBLIC ${PROJECT_SOURCE_DIR})
bilmex_warnings(installer_win)
add_library(package_action SHARED ${PROJECT_SOURCE_DIR}/installer/package_action_win.cpp)
set_target_properties(package_action PROPERTIES OUTPUT_NAME PackageAction PREFIX "")
# (The system library msi.dll by its flag: the name `msi` is the packages' target.)
target_link_libraries(package_action PRIVATE installer_core installer_win -lmsi)
# Windows Installer finds the entry points by their plain names.
target_link_options(package_action PRIVATE -Wl,--kill-at)
bilmex_warnings(package_action)
bilmex_sign(package_action)  # packed, so signed with the rest

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(msi_arch x64)
  set(msi_other_arch x86)
  set(msi_win64 yes)
  set(msi_bits 64)
  set(msi_other_bits 32)
else()
  set(msi_arch x86)
  set(msi_other_arch x64)
  set(msi_win64 no)
  set(msi_bits 32)
  set(msi_other_bits 64)
endif()

# ---- The version: Windows Installer compares the first three numbers ----
string(REPLACE "." ";" version_parts "${BILMEX_PRODUCT_VERSION}")
list(APPEND version_parts 0 0)
list(SUBLIST version_parts 0 3 version_parts)
list(GET version_parts 0 version_major)
list(GET version_parts 1 version_minor)
list(GET version_parts 2 version_build)
if(version_major GREATER 255 OR version_minor GREATER 255 OR version_build GREATER 65535)
  message(FATAL_ERROR "BILMEX_PRODUCT_VERSION: a Windows Installer version is at most "
    "255.255.65535")
endif()
if(BILMEX_PRODUCT_VERSION MATCHES "^[0.]+$")
  message(FATAL_ERROR "BILMEX_PRODUCT_VERSION: the Windows Installer packages need a version "
    "above 0.0.0 (their tests upgrade from 0.0.0)")
endif()
string(JOIN "." BILMEX_MSI_VERSION ${version_parts})
# The older version the tests upgrade from.
set(BILMEX_MSI_OLDER_VERSION 0.0.0)

# ---- The upgrade codes ----
set(codes_file ${PROJECT_SOURCE_DIR}/installer/upgrade-codes.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${codes_file})
file(STRINGS ${codes_file} code_rows REGEX "^[0-9]")
foreach(row IN LISTS code_rows)
  if(NOT row MATCHES "^([0-9]+) +(x64|x86) +{([0-9A-F-]+)}")
    message(FATAL_ERROR "installer/upgrade-codes.txt: not a row of a code: ${row}")
  endif()
  set(upgrade_${CMAKE_MATCH_1}_${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
endforeach()

set(msi_dir ${PROJECT_BINARY_DIR}/msi)
# The tests' own packages go with the Wine tests' other files, apart from
# what ships.
set(msi_test_dir ${PROJECT_BINARY_DIR}/wine/packages)
set(msi_action $<TARGET_FILE:package_action>)

# bilmex_msi(<row> <version> <upgrade code> <other architecture's code> <output>)
# A product's package: its codes, its catalogue row and its files, made at
# build time by cmake/MsiPackage.cmake.
function(bilmex_msi n version upgrade other output)
  if(NOT upgrade OR NOT other)
    message(FATAL_ERROR "installer/upgrade-codes.txt: no code for row ${n}")
  endif()
  set(folder "${product_${n}_folder}")
  if(NOT folder MATCHES "^([A-Za-z]:)\\\\([^\\\\]+)\\\\([^\\\\]+)$")
    message(FATAL_ERROR "row ${n}: the packages take a folder of two levels, "
      "such as C:\\Tarv\\Zot: ${folder}")
  endif()
  set(suite_folder "${CMAKE_MATCH_1}\\${CMAKE_MATCH_2}")
  set(suite_name "${CMAKE_MATCH_2}")
  set(folder_name "${CMAKE_MATCH_3}")
  string(UUID product_code NAMESPACE ${upgrade} NAME "product ${version}" TYPE SHA1 UPPER)
  foreach(component SuiteFolder Program Setup LinkTarget)
    string(UUID ${component}_code NAMESPACE ${upgrade} NAME "component ${component}" TYPE SHA1
      UPPER)
  endforeach()
  set(program ${program_${n}})
  set(defines
    "Product=${n}"
    "DisplayName=${product_${n}_name}"
    "ProgramFile=${product_${n}_program}"
    "Folder=${folder}"
    "FolderName=${folder_name}"
    "SuiteFolder=${suite_folder}"
    "SuiteFolderName=${suite_name}"
    "Version=${version}"
    "ProductCode=${product_code}"
    "UpgradeCode=${upgrade}"
    "OtherUpgradeCode=${other}"
    "Bits=${msi_bits}"
    "OtherBits=${msi_other_bits}"
    "SuiteFolderComponent=${SuiteFolder_code}"
    "ProgramComponent=${Program_code}"
    "SetupComponent=${Setup_code}"
    "LinkTargetComponent=${LinkTarget_code}"
    "Win64=${msi_win64}")
  set(files
    "ProgramSource=${program}"
    "SetupSource=$<TARGET_FILE:setup${n}>"
    "LinkTargetSource=$<TARGET_FILE:link_target>"
    "ActionSource=${msi_action}")
  # The arguments, written as a script the packaging step reads; bracket
  # arguments keep the backslashes of the folders as they are.
  file(RELATIVE_PATH stem ${PROJECT_BINARY_DIR} ${output})
  set(arguments ${PROJECT_BINARY_DIR}/msi-arguments/${stem}.cmake)
  set(content "")
  foreach(item IN ITEMS
      "WIXL|${BILMEX_WIXL}" "MSIBUILD|${BILMEX_MSIBUILD}"
      "WXS|${PROJECT_SOURCE_DIR}/installer/product.wxs" "OUTPUT|${output}" "ARCH|${msi_arch}"
      "NAME|${product_${n}_name}" "UPGRADE_CODE|${upgrade}")
    string(REPLACE "|" ";" pair "${item}")
    list(GET pair 0 key)
    list(GET pair 1 value)
    string(APPEND content "set(${key} [==[${value}]==])\n")
  endforeach()
  foreach(list_name defines files)
    string(TOUPPER ${list_name} key)
    string(APPEND content "set(${key}")
    foreach(value IN LISTS ${list_name})
      string(APPEND content " [==[${value}]==]")
    endforeach()
    string(APPEND content ")\n")
  endforeach()
  file(GENERATE OUTPUT ${arguments} CONTENT "${content}")
  # Signed once written, when signing, as the NSIS packages are.
  set(sign "")
  if(BILMEX_SIGN)
    set(sign COMMAND ${BILMEX_BASH} ${BILMEX_SIGN_SCRIPT} --sign ${output})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DARGUMENTS=${arguments} -P ${PROJECT_SOURCE_DIR}/cmake/MsiPackage.cmake
    ${sign}
    DEPENDS ${PROJECT_SOURCE_DIR}/installer/product.wxs ${PROJECT_SOURCE_DIR}/cmake/MsiPackage.cmake
            ${arguments} setup${n} link_target package_action ${program} ${BILMEX_SIGN_SCRIPT}
    COMMENT "wixl: ${output}"
    VERBATIM)
endfunction()

# ---- The packages, and product 1's for the tests: an older version, and a
# package that presents itself as the other architecture's ----
set(msi_packages "")
foreach(n IN LISTS BILMEX_INSTALLER_PRODUCTS)
  set(name ${product_${n}_name})
  set(code ${upgrade_${n}_${msi_arch}})
  set(other ${upgrade_${n}_${msi_other_arch}})
  set(package ${msi_dir}/${name}-${BILMEX_MSI_VERSION}-${msi_arch}.msi)
  bilmex_msi(${n} ${BILMEX_MSI_VERSION} "${code}" "${other}" ${package})
  list(APPEND msi_packages ${package})
endforeach()
set(older ${msi_test_dir}/${product_1_name}-${BILMEX_MSI_OLDER_VERSION}-${msi_arch}.msi)
bilmex_msi(1 ${BILMEX_MSI_OLDER_VERSION} "${upgrade_1_${msi_arch}}"
  "${upgrade_1_${msi_other_arch}}" ${older})
set(impostor ${msi_test_dir}/${product_1_name}-${BILMEX_MSI_VERSION}-${msi_other_arch}.msi)
bilmex_msi(1 ${BILMEX_MSI_VERSION} "${upgrade_1_${msi_other_arch}}" "${upgrade_1_${msi_arch}}"
  ${impostor})
set(msi_test_packages ${older} ${impostor})
add_custom_target(msi ALL DEPENDS ${msi_packages})
bilmex_ship_files(msi ${msi_packages})
add_custom_target(msi_test_packages ALL DEPENDS ${msi_test_packages})

# The Wine tests of the packages (tests/wine/msi*_test.cpp) and of the
# unattended setup, which runs the setup as the packages' action does.
foreach(test msi msi_products setup_unattended)
  if(TARGET ${test}_test)
    target_link_libraries(${test}_test PRIVATE installer_win -lmsi)
    target_compile_definitions(${test}_test PRIVATE
      BILMEX_MSI_VERSION="${BILMEX_MSI_VERSION}"
      BILMEX_MSI_OLDER_VERSION="${BILMEX_MSI_OLDER_VERSION}"
      BILMEX_MSI_ARCH="${msi_arch}")
  endif()
endforeach()
# A setup that waits for a box nobody sees never ends: a minute is ample.
if(TEST wine.setup_unattended)
  set_tests_properties(wine.setup_unattended PROPERTIES TIMEOUT 60)
endif()
