# The SP 31-110-2003 load calculation of a whole project (target under 100 ms).
add_executable(bench_loadsp ${CMAKE_CURRENT_SOURCE_DIR}/bench_LoadCalculationSp.cpp)
target_include_directories(bench_loadsp PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_loadsp kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_loadsp PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_loadsp kelvora_runtime)
