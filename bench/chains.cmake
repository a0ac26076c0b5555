# Trunk chains: the phase of a branch and a cable-count change down a trunk.
add_executable(bench_chains ${CMAKE_CURRENT_SOURCE_DIR}/bench_Chains.cpp)
target_include_directories(bench_chains PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_chains kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_chains PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_chains kelvora_runtime)
