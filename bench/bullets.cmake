# A destroy projectile's flight step over a shipped level's buildings, in the running game.
add_executable(bullet_bench ${CMAKE_CURRENT_LIST_DIR}/bullet_bench.cpp)
target_link_libraries(bullet_bench PRIVATE app_runtime benchmark::benchmark)
target_include_directories(bullet_bench PRIVATE ${CMAKE_SOURCE_DIR})
