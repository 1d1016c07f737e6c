# Renderer on a real window (run under Xvfb on llvmpipe): a level-like frame, start-up to the
# first frame, and the run's peak memory.
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE engine_window engine_render engine_core benchmark::benchmark)
