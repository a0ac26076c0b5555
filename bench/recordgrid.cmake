# Record grid and free feeders: a board of 200 feeders shown in the grid, and
# the free feeders of a 20-panel switchgear in a 5 000-row BDEClient.
add_executable(bench_recordgrid ${CMAKE_CURRENT_SOURCE_DIR}/bench_RecordGrid.cpp)
target_include_directories(bench_recordgrid PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_recordgrid ${KELVORA_ALL_MODULES})
target_link_libraries(bench_recordgrid PRIVATE kelvora_testsupport benchmark::benchmark Qt6::Test)
add_dependencies(bench_recordgrid kelvora_runtime)
