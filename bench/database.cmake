# Bases: the cost of the full check that every connection makes first.
add_executable(bench_database ${CMAKE_CURRENT_SOURCE_DIR}/bench_Database.cpp)
target_link_libraries(bench_database PRIVATE kelvora_platform benchmark::benchmark Qt6::Core SQLite::SQLite3)
target_compile_definitions(bench_database PRIVATE KELVORA_NORMATIVE_BASE="${KELVORA_EXE_DIR}/Base/NormaBase.mdb")
add_dependencies(bench_database kelvora_bases)
