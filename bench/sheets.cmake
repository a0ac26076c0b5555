# Drawing sheets: cutting a large scheme into sheets and its print preview.
add_executable(bench_sheets ${CMAKE_CURRENT_SOURCE_DIR}/bench_Sheets.cpp)
target_include_directories(bench_sheets PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_sheets kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_sheets PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_sheets kelvora_runtime)
