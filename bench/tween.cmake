# Tween engine: cost of one update pass over many live tweens and sequences.
add_executable(tween_bench ${CMAKE_CURRENT_LIST_DIR}/tween_bench.cpp)
target_link_libraries(tween_bench PRIVATE engine_tween benchmark::benchmark)
