# Project tree: the rebuild of a large project's tree from its element rows.
add_executable(bench_projecttree ${CMAKE_CURRENT_SOURCE_DIR}/bench_ProjectTree.cpp)
target_include_directories(bench_projecttree PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_projecttree kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_projecttree PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_projecttree kelvora_runtime)
