# Engine core: cost of one frame (Engine::Tick) with no behaviours, many behaviours and many routines.
add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp)
target_link_libraries(core_bench PRIVATE engine_core benchmark::benchmark)
