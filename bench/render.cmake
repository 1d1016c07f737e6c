# Renderer on a real window (run under Xvfb on llvmpipe): a level-like frame, start-up to the
# first frame, and the run's peak memory.
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE engine_window engine_render engine_ui engine_core benchmark::benchmark)

# Exec of a window run of the game to its first frame, and its peak memory.
add_executable(render_startup ${CMAKE_CURRENT_LIST_DIR}/render_startup.cpp)
target_compile_definitions(render_startup PRIVATE PLUSH_GAME_BINARY="$<TARGET_FILE:plushsniper>")
add_dependencies(render_startup plushsniper)
