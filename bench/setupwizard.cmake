# The set-up wizard over a 300-switchboard project: filling it (tree and the
# page of a trunk's last feeder, target under 200 ms) and the check pass over
# every feeder (target under 100 ms, and at most 12 times the filling in the
# same run); the results gate asked with nothing moved under 0,001 of the
# whole run it makes after a move (counter ratio); the wizard filled again
# after its «ОК» with nothing changed, on a project whose run refuses lines,
# under 0,5 of the first filling after a move (it runs nothing); a route, a
# cable count, a cable and a breaker typed on a group line whose subtree
# stays the same at 300, 1 000 and 2 000 switchboards, each within 50 ms of
# processor time at 2 000 (counter ms) and its cost against 300
# switchboards (counter ratio) close to 1.
add_executable(bench_setupwizard ${CMAKE_CURRENT_SOURCE_DIR}/bench_SetupWizard.cpp)
target_include_directories(bench_setupwizard PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_setupwizard kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_setupwizard PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_setupwizard kelvora_runtime)
