target_link_libraries(map_paint_bench PRIVATE b3_explore b3_testing)
target_compile_definitions(map_paint_bench PRIVATE B3_BINARY_DIR="${CMAKE_BINARY_DIR}")
