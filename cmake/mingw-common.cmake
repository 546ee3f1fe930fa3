set(CMAKE_C_COMPILER ${BILMEX_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BILMEX_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${BILMEX_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${BILMEX_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# No runtime DLLs beside the programs: libgcc, libstdc++ and winpthread are
# linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
