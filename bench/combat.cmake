# The player's verb on the shipped game, headless: the rifle's ray in a level and a frame of
# play while the finger drags the view.
add_executable(combat_bench ${CMAKE_CURRENT_LIST_DIR}/combat_bench.cpp)
target_link_libraries(combat_bench PRIVATE app_runtime engine_physics game_combat game_flow benchmark::benchmark)
target_include_directories(combat_bench PRIVATE ${CMAKE_SOURCE_DIR})

# The slow-motion last shot in a window at 1280x720 (run under Xvfb): frame times of the sequence.
add_executable(last_shot_bench ${CMAKE_CURRENT_LIST_DIR}/last_shot_bench.cpp)
target_link_libraries(last_shot_bench PRIVATE app_runtime engine_window game_combat game_flow game_ui services_ads_local benchmark::benchmark)
target_include_directories(last_shot_bench PRIVATE ${CMAKE_SOURCE_DIR})
