# Deleting a normative-base record with its uses: a breaker used by 1 000
# feeder rows of a 10 000-record base, every board checked again.
add_executable(bench_basedelete ${CMAKE_CURRENT_SOURCE_DIR}/bench_basedelete.cpp)
target_include_directories(bench_basedelete PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_basedelete ${KELVORA_ALL_MODULES})
target_link_libraries(bench_basedelete PRIVATE kelvora_testsupport benchmark::benchmark Qt6::Test)
add_dependencies(bench_basedelete kelvora_runtime)
