# Animation: one animator pass over six rigged monsters.
add_executable(anim_bench ${CMAKE_CURRENT_LIST_DIR}/anim_bench.cpp)
target_link_libraries(anim_bench PRIVATE engine_anim benchmark::benchmark)
