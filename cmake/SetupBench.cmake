# The setup's cost under Wine against a floor program (tools/bench.sh): the
# floor only shows and closes a message box; setup_bench runs both the same
# way and prints their medians.
add_executable(msgbox_floor WIN32 tools/msgbox_floor.cpp)
set_target_properties(msgbox_floor PROPERTIES OUTPUT_NAME MsgBoxFloor)
target_link_libraries(msgbox_floor PRIVATE user32)
bilmex_warnings(msgbox_floor)

add_executable(setup_bench tools/setup_bench.cpp)
target_include_directories(setup_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(setup_bench PRIVATE user32)
bilmex_warnings(setup_bench)
