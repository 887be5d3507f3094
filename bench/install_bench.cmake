target_link_libraries(install_bench PRIVATE ZLIB::ZLIB)
target_compile_definitions(install_bench PRIVATE B3_BENCH_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(install_bench setup setupc)
