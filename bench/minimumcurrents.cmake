# The minimum short-circuit currents of a 1 000-switchboard project against
# its cold short-circuit run (target: within 2 times, counter `ratio`).
add_executable(bench_minimumcurrents ${CMAKE_CURRENT_SOURCE_DIR}/bench_MinimumCurrents.cpp)
target_include_directories(bench_minimumcurrents PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_minimumcurrents kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_minimumcurrents PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_minimumcurrents kelvora_runtime)
