# Placing and connecting the 300th switchboard of a 300-switchboard project.
add_executable(bench_placement ${CMAKE_CURRENT_SOURCE_DIR}/bench_ShieldPlacement.cpp)
target_include_directories(bench_placement PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_placement kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_placement PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_placement kelvora_runtime)
