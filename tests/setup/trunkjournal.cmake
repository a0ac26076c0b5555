# A trunk put together with the generator's user steps (the examples' own
# steps through the real windows).
kelvora_test(test_trunk_journal SOURCES tst_TrunkJournal.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 120)
target_include_directories(test_trunk_journal PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
