# Bases: the cost of the full check that every connection makes first.
add_executable(bench_database ${CMAKE_CURRENT_SOURCE_DIR}/bench_Database.cpp)
target_link_libraries(bench_database PRIVATE kelvora_platform benchmark::benchmark Qt6::Core SQLite::SQLite3)
add_dependencies(bench_database kelvora_bases)
