# UI: layout queries over a screen of buttons, one raycast, and a full tap through the event system.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE engine_ui benchmark::benchmark)
# UI drawing: a lobby-like canvas's quads built per frame, window frames with and without it, and the
# headless cost of world-space health bars.
add_executable(ui_draw_bench ${CMAKE_CURRENT_LIST_DIR}/ui_draw_bench.cpp)
target_link_libraries(ui_draw_bench PRIVATE engine_window engine_render engine_ui engine_core benchmark::benchmark)
