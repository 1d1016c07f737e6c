# Monster templates: instantiation of each shipped template, and a frame of a level's worth of
# monsters standing on their animated rigs (animator, puppet and Bullet).
add_executable(monster_bench ${CMAKE_CURRENT_LIST_DIR}/monster_bench.cpp)
target_link_libraries(monster_bench PRIVATE game_enemies game_content game_data game_combat_destruction engine_anim
  engine_nav engine_particles engine_physics engine_puppet engine_render engine_ui benchmark::benchmark)
target_include_directories(monster_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(monster_bench PRIVATE PLUSH_SOURCE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
