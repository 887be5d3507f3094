# The balance check: scripted anglers at every world of the game's data folder.
target_link_libraries(fishing_balance_bench PRIVATE b3_fishing b3_platform_script)
target_compile_definitions(fishing_balance_bench PRIVATE B3_BENCH_DATA_DIR="${B3_DATA_DIR}")
