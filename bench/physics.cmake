# Physics: one closest-hit ray and one step of a level-like world, ours beside raw Bullet.
add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_link_libraries(physics_bench PRIVATE engine_physics benchmark::benchmark)
