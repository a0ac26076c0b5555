# The report library: a cable journal document of 5 000 rows made and saved.
add_executable(bench_reportlibrary ${CMAKE_CURRENT_SOURCE_DIR}/bench_ReportLibrary.cpp)
target_include_directories(bench_reportlibrary PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_reportlibrary ${KELVORA_ALL_MODULES})
target_link_libraries(bench_reportlibrary PRIVATE benchmark::benchmark)
add_dependencies(bench_reportlibrary kelvora_runtime)
