# UI: layout queries over a screen of buttons, one raycast, and a full tap through the event system.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE engine_ui benchmark::benchmark)
