# The short-circuit and loss run and the set-up wizard's OK at 1 000 and
# 2 000 switchboards (growth at most 2,2), and the refusal list at 1 000,
# 4 000 and 16 000 refusals (linear).
add_executable(bench_supplyrun ${CMAKE_CURRENT_SOURCE_DIR}/bench_SupplyRun.cpp)
target_include_directories(bench_supplyrun PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_supplyrun kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_supplyrun PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_supplyrun kelvora_runtime)
