# The RTM 36.18.32.4-92 load calculation of a whole project (target under 100 ms).
add_executable(bench_loadrtm ${CMAKE_CURRENT_SOURCE_DIR}/bench_LoadCalculationRtm.cpp)
target_include_directories(bench_loadrtm PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_loadrtm kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_loadrtm PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_loadrtm kelvora_runtime)
