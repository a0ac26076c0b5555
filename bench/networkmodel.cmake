# Network model: the set-up wizard's tree of a large project, the build and reread of 300 switchboards (under 10 / 5 ms; the whole reread at most 26 M instructions under callgrind), the reread of the rows an edit wrote (growing with them, not the project), feeder loads over trunks.
add_executable(bench_networkmodel ${CMAKE_CURRENT_SOURCE_DIR}/bench_NetworkModel.cpp)
target_include_directories(bench_networkmodel PRIVATE ${CMAKE_SOURCE_DIR}/src)
kelvora_link_modules(bench_networkmodel ${KELVORA_ALL_MODULES})
target_link_libraries(bench_networkmodel PRIVATE benchmark::benchmark)
