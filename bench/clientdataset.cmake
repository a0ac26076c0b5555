# Client dataset: key search, and load and save of a full project dataset.
add_executable(bench_clientdataset ${CMAKE_CURRENT_SOURCE_DIR}/bench_ClientDataSet.cpp)
kelvora_link_modules(bench_clientdataset kelvora_data kelvora_platform)
target_link_libraries(bench_clientdataset PRIVATE benchmark::benchmark Qt6::Core)
