# Release settings. Every Windows build takes them, the test builds too, so
# that what the tests run is what ships and the same commit gives the same
# bytes in any folder, at any time, under any umask or locale:
#  - the linker writes no link time into the PE headers (0 in its place);
#  - the compiler writes the tree's paths relative to the tree (__FILE__ and
#    the names it records), so the build folder leaves no trace;
#  - __DATE__, __TIME__ and __TIMESTAMP__ are warned about (errors in CI):
#    they would write the build's time into the program;
#  - the programs are stripped: the C run time's objects bring debug
#    sections with the paths of the machine that built them;
#  - loops are aligned as in the benchmark build (LoopAlignment.cmake), so
#    the figures measured are the ones the programs get. Given here rather
#    than as the toolchain's first flags, a build folder configured before
#    keeps no other code.
# The NSIS packages store no file times (SetDateSave off in
# installer/product.nsi); tools/release.sh fixes the archive's times, owners,
# modes and order.
#
# With BILMEX_SIGN on, what ships is signed as it is made (tools/sign.sh, with
# the certificate named by the environment, never by the build): each program
# and DLL as it is linked, so the packages pack signed programs; the NSIS
# uninstaller before it is packed; each package once it is written.
add_compile_options(
  $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
  $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>
  $<$<COMPILE_LANGUAGE:C,CXX>:-Wdate-time>)
add_link_options(-Wl,--no-insert-timestamp -s)
include(${CMAKE_CURRENT_LIST_DIR}/LoopAlignment.cmake)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${BILMEX_LOOP_ALIGNMENT}>")

option(BILMEX_SIGN "Sign what ships, with the certificate in BILMEX_SIGN_PKCS12" OFF)
find_program(BILMEX_BASH bash REQUIRED)
set(BILMEX_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/tools/sign.sh)

# Signs a program or DLL target as it is linked, when BILMEX_SIGN is on.
# Called in the folder that defines the target.
function(bilmex_sign target)
  if(BILMEX_SIGN)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${BILMEX_BASH} ${BILMEX_SIGN_SCRIPT} --sign $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()

# A program or DLL that goes into the release as a file of its own: signed,
# and listed for tools/release.sh with the products' version, or with the
# library package's when LIBRARY is given.
function(bilmex_ship target)
  cmake_parse_arguments(PARSE_ARGV 1 ship LIBRARY "" "")
  bilmex_sign(${target})
  set(part product)
  if(ship_LIBRARY)
    set(part library)
  endif()
  set_property(GLOBAL APPEND PROPERTY BILMEX_SHIPPED_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY BILMEX_SHIPPED_LINES "${part}|$<TARGET_FILE:${target}>")
endfunction()

# Files that custom commands of <target> make and that go into the release as
# they are, with the products' version: packages, the uninstallers they write.
function(bilmex_ship_files target)
  set_property(GLOBAL APPEND PROPERTY BILMEX_SHIPPED_TARGETS ${target})
  foreach(file IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY BILMEX_SHIPPED_LINES "product|${file}")
  endforeach()
endfunction()

# The makensis -D values of one package, in <var>: its uninstaller signed
# (when signing) before it is packed and kept as <copy> for the release to
# list; the package signed once it is written.
function(bilmex_nsis_finalize var copy)
  set(script "\"${BILMEX_BASH}\" \"${BILMEX_SIGN_SCRIPT}\"")
  if(BILMEX_SIGN)
    string(APPEND script " --sign")
  endif()
  set(defines "-DFINALIZE_UNINSTALLER=${script} --copy-to \"${copy}\"")
  if(BILMEX_SIGN)
    list(APPEND defines "-DFINALIZE_PACKAGE=${script}")
  endif()
  set(${var} ${defines} PARENT_SCOPE)
endfunction()

# At the end of the configuration: the target "shipping" that builds all
# that ships (tools/release.sh builds it), and release-files.txt, its files,
# one "<version> <path>" a line, for the release command to collect.
function(bilmex_write_release_list)
  get_property(targets GLOBAL PROPERTY BILMEX_SHIPPED_TARGETS)
  get_property(entries GLOBAL PROPERTY BILMEX_SHIPPED_LINES)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^product[|]" "${BILMEX_PRODUCT_VERSION} " entry "${entry}")
    string(REGEX REPLACE "^library[|]" "${BILMEX_PACKAGE_VERSION} " entry "${entry}")
    string(APPEND lines "${entry}\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/release-files.txt CONTENT "${lines}")
  list(REMOVE_DUPLICATES targets)
  add_custom_target(shipping)
  add_dependencies(shipping bilmex ${targets})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bilmex_write_release_list)
