# Equipment import: binding a large foreign base with its tree, and the
# export of a large switchgear.
add_executable(bench_import ${CMAKE_CURRENT_SOURCE_DIR}/bench_import.cpp)
target_include_directories(bench_import PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_import ${KELVORA_ALL_MODULES})
target_link_libraries(bench_import PRIVATE kelvora_testsupport benchmark::benchmark Qt6::Test)
add_dependencies(bench_import kelvora_runtime)
