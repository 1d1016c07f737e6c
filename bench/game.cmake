add_executable(game_bench game_bench.cpp)
target_link_libraries(game_bench PRIVATE app_runtime benchmark::benchmark)
