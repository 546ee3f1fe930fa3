# Every loop starts on a 64-byte line, so that where the linker happens to
# place a routine does not move its speed. The benchmark build and the
# Windows builds, whose library and programs are the ones shipped, take the
# same flag, so the figures measured are the ones the programs get.
set(BILMEX_LOOP_ALIGNMENT -falign-loops=64)
