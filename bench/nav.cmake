# Navigation: bake of a level-sized mesh, and one crowd update (ours and raw DetourCrowd).
add_executable(nav_bench ${CMAKE_CURRENT_LIST_DIR}/nav_bench.cpp)
target_link_libraries(nav_bench PRIVATE engine_nav benchmark::benchmark)
get_filename_component(NAV_BENCH_RECAST_ROOT ${RECAST_INCLUDE_DIR} DIRECTORY)
target_include_directories(nav_bench PRIVATE ${NAV_BENCH_RECAST_ROOT})
