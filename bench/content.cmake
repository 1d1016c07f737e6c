# Level content: a generated level scene loaded and started by the real game (parse,
# instantiation, set-up), its navigation mesh bake, and the scene file parse on its own.
add_executable(content_bench ${CMAKE_CURRENT_LIST_DIR}/content_bench.cpp)
target_link_libraries(content_bench PRIVATE app_runtime benchmark::benchmark)
