# Opening a 30, 100 and 300 switchboard project through File > Open: the
# whole open, the load with the model build, each pass of RunOpenPasses and
# the bare load of the packets;
# the first open in a fresh process with the calculations and a print (every
# row measured; the open of 300 / 1 000 switchboards no slower than 212 /
# 638 ms, the peak after printing 1 000 under 300 MB); the redraws after the
# open of an unchanged project reading no device table (a count, 0 or the
# run fails); 40 automatic cable
# choices on a 2 000-switchboard scheme (under 2 s); the open and redraw of a
# project with long links and the print's sheet layout, 1 000 against 2 000
# switchboards (each growing at most 1,15 times the scheme: 2 000 in at most
# 2,3 times the processor time of 1 000); the answer No at 1 000
# switchboards, with nothing written (less than one serialisation of the
# project base) and after a first write (one restore of its image); the open
# of 300 switchboards against its floor, the packets' parse and SQLite
# reading every row of the base (the load and the passes at most 5 times
# its processor time; the whole open in
# instructions at most 5 times the floor and at or below the build before
# the one-state work, journal empty or not), and the trunk hand-over of an open reading each table of
# the base at most once (fails otherwise).
add_executable(bench_projectopen ${CMAKE_CURRENT_SOURCE_DIR}/bench_ProjectOpen.cpp)
target_include_directories(bench_projectopen PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
kelvora_link_modules(bench_projectopen kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(bench_projectopen PRIVATE kelvora_testsupport benchmark::benchmark)
add_dependencies(bench_projectopen kelvora_runtime)
