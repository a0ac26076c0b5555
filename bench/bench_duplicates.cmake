# Removal of duplicates: a 10 000-record table with its referencing rows.
add_executable(bench_duplicates ${CMAKE_CURRENT_SOURCE_DIR}/bench_duplicates.cpp)
target_include_directories(bench_duplicates PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_duplicates ${KELVORA_ALL_MODULES})
target_link_libraries(bench_duplicates PRIVATE kelvora_testsupport benchmark::benchmark Qt6::Test)
add_dependencies(bench_duplicates kelvora_runtime)
