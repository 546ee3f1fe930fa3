# Builds one Windows Installer package: cmake -DARGUMENTS=<file> -P
# MsiPackage.cmake, the file setting WIXL, MSIBUILD, WXS, OUTPUT, ARCH, NAME,
# UPGRADE_CODE, DEFINES (wixl's variables) and FILES (the variables that name
# the packed files). wixl builds the tables from the source; msibuild then
# writes the summary information whole: the Portuguese (Brazil) language and
# a package code derived from everything the package holds.
#
# The same inputs give the same package: the summary's times and the packed
# files' times in the cabinet are SOURCE_DATE_EPOCH when it is set, else
# 1 January 1980, the earliest time a cabinet holds, and both tools run in
# UTC so that no time zone enters.
include(${ARGUMENTS})

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 315532800)
endif()
set(in_utc ${CMAKE_COMMAND} -E env TZ=UTC)

get_filename_component(work ${OUTPUT}.parts ABSOLUTE)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# The packed files, staged beside the package under their own names (wixl
# takes a file by a path relative to its working folder), with the time.
set(file_defines "")
set(digest "")
foreach(entry IN LISTS FILES)
  string(REGEX MATCH "^([A-Za-z]+)=(.*)$" matched "${entry}")
  set(variable ${CMAKE_MATCH_1})
  get_filename_component(file_name ${CMAKE_MATCH_2} NAME)
  set(staged ${variable}/${file_name})
  file(MAKE_DIRECTORY ${work}/${variable})
  file(COPY_FILE ${CMAKE_MATCH_2} ${work}/${staged})
  execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${work}/${staged}
    COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 ${work}/${staged} file_digest)
  string(APPEND digest "${variable} ${file_digest}\n")
  list(APPEND file_defines -D "${variable}=${staged}")
endforeach()
file(SHA256 ${WXS} source_digest)
string(APPEND digest "source ${source_digest}\n${DEFINES}\n")
string(SHA256 digest "${digest}")
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${digest}" TYPE SHA1 UPPER)

set(defines "")
foreach(define IN LISTS DEFINES)
  list(APPEND defines -D "${define}")
endforeach()
# (Not named .msi while it is incomplete.)
set(package ${work}/package.build)
execute_process(COMMAND ${in_utc} ${WIXL} -a ${ARCH} ${defines} ${file_defines} -o ${package} ${WXS}
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result ERROR_VARIABLE errors)
# wixl warns, and goes on, about what it does not know: every warning is an
# error here, so that nothing of the source is silently left out.
if(NOT result EQUAL 0 OR errors)
  message(FATAL_ERROR "wixl: ${OUTPUT}: ${errors}")
endif()

# The summary information, every field of it (msibuild replaces the stream).
if(ARCH STREQUAL x64)
  set(platform x64)
else()
  set(platform Intel)
endif()
string(TIMESTAMP when "%Y/%m/%d %H:%M:%S" UTC)
file(WRITE ${work}/_SummaryInformation.idt
"PropertyId\tValue
i2\tl255
_SummaryInformation\tPropertyId
1\t1252
2\tInstallation Database
3\t${NAME}
4\tBilmex
5\tInstalador
6\tInstalador do ${NAME}
7\t${platform};1046
9\t{${package_code}}
12\t${when}
13\t${when}
14\t500
15\t2
18\twixl
19\t2
")
execute_process(COMMAND ${in_utc} ${MSIBUILD} ${package} -i ${work}/_SummaryInformation.idt
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors)
  message(FATAL_ERROR "msibuild: ${OUTPUT}: ${errors}")
endif()
file(RENAME ${package} ${OUTPUT})
file(REMOVE_RECURSE ${work})
