# The scheme brought to the rows after a value typed in the set-up wizard
# (a route, a cable count on a trunk board's group line) at 300, 1 000 and
# 2 000 switchboards, the scheme shown: the update within 2 ms of
# processor time at 2 000 and growing with what changed, not the project
# (counter ratio, 2 000 or 1 000 against 300, below 2); the whole redraw it
# replaces measured beside it (way:1). A value that leaves the
# scheme as it was, or an update that draws nothing, fails loudly.
add_executable(bench_schemeafteredit ${CMAKE_CURRENT_SOURCE_DIR}/bench_SchemeAfterEdit.cpp)
target_include_directories(bench_schemeafteredit PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_schemeafteredit kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_schemeafteredit PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_schemeafteredit kelvora_runtime)
