# Audio mixer: cost of one device callback with many voices playing.
add_executable(audio_bench ${CMAKE_CURRENT_LIST_DIR}/audio_bench.cpp)
target_link_libraries(audio_bench PRIVATE engine_audio benchmark::benchmark benchmark::benchmark_main)
