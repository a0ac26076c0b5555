# Catalogue: the normative-base tree of a large base, and the copy of a
# large board into the project base.
add_executable(bench_catalogue ${CMAKE_CURRENT_SOURCE_DIR}/bench_Catalogue.cpp)
target_include_directories(bench_catalogue PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_catalogue ${KELVORA_ALL_MODULES})
target_link_libraries(bench_catalogue PRIVATE kelvora_testsupport benchmark::benchmark Qt6::Test)
add_dependencies(bench_catalogue kelvora_runtime)
