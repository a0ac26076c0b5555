# A riser of 50 and of 500 switchboards: the whole-network short-circuit and
# loss run, the minimum currents and the set-up wizard's OK, each as the ratio
# 500 : 50 (target under 10: linear in the trunk's length).
add_executable(bench_trunkchain ${CMAKE_CURRENT_SOURCE_DIR}/bench_TrunkChain.cpp)
target_include_directories(bench_trunkchain PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_trunkchain kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_trunkchain PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_trunkchain kelvora_runtime)
