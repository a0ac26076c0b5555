# Short circuit, voltage loss and disposable loss of a 300-switchboard project.
add_executable(bench_lossvoltage ${CMAKE_CURRENT_SOURCE_DIR}/bench_LossVoltage.cpp)
kelvora_link_modules(bench_lossvoltage ${KELVORA_ALL_MODULES})
target_link_libraries(bench_lossvoltage PRIVATE benchmark::benchmark)
add_dependencies(bench_lossvoltage kelvora_runtime)
