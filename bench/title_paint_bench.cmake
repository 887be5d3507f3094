# The title screen and start-up benchmark: the game window on the headless host.
target_link_libraries(title_paint_bench PRIVATE b3_shell b3_platform_script)
target_compile_definitions(title_paint_bench PRIVATE B3_BENCH_DATA_DIR="${B3_DATA_DIR}")
