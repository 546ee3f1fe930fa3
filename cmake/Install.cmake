# The installable package of the common routine library, for the suite's
# programs: the static library, its public headers (bilmex.h, which a
# program includes, over one header per family, in include/bilmex/) and a CMake package
# config (find_package(Bilmex), target Bilmex::bilmex), and the picture
# library Q06.dll, installed beside the programs in bin/.
# Everything here is the install component "bilmex", so
#   cmake --build B --target bilmex q06 && cmake --install B --component bilmex
# installs the package without building the rest of the tree.
include(CMakePackageConfigHelpers)

set(BILMEX_PACKAGE_VERSION 1.0.0)
set(BILMEX_CONFIG_DIR lib/cmake/Bilmex)

target_include_directories(bilmex PUBLIC $<INSTALL_INTERFACE:include/bilmex>)
install(TARGETS bilmex EXPORT BilmexTargets
  ARCHIVE DESTINATION lib COMPONENT bilmex)
# The public headers keep their places relative to each other; the internal
# ones (detail/) stay in the tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/common/ DESTINATION include/bilmex COMPONENT bilmex
  FILES_MATCHING PATTERN "*.h" PATTERN detail EXCLUDE)
install(EXPORT BilmexTargets NAMESPACE Bilmex:: DESTINATION ${BILMEX_CONFIG_DIR}
  COMPONENT bilmex)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/BilmexConfig.cmake.in
  ${PROJECT_BINARY_DIR}/BilmexConfig.cmake
  INSTALL_DESTINATION ${BILMEX_CONFIG_DIR})
# The version file also refuses a package of the other pointer size, so a
# 32-bit program never picks up the 64-bit library.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/BilmexConfigVersion.cmake
  VERSION ${BILMEX_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/BilmexConfig.cmake ${PROJECT_BINARY_DIR}/BilmexConfigVersion.cmake
  DESTINATION ${BILMEX_CONFIG_DIR} COMPONENT bilmex)

# The picture library is loaded at run time from the program's folder, so it
# goes where the programs go; only the DLL itself, no import library.
if(TARGET q06)
  install(FILES $<TARGET_FILE:q06> DESTINATION bin COMPONENT bilmex)
endif()
