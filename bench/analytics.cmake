# Analytics: main-thread cost of an event, delivery rate to the reference collector, and the
# frame time of the running game while the collector hangs.
add_executable(analytics_bench ${CMAKE_CURRENT_LIST_DIR}/analytics_bench.cpp)
target_link_libraries(analytics_bench PRIVATE app_runtime tool_collector PkgConfig::HTTPLIB benchmark::benchmark)
