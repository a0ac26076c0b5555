# A riser of floor boards with groups of flats, put together with the
# generator's user steps (the switchboard wizard, the equipment wizard's
# building pages) and calculated from the main menu.
kelvora_test(test_riser_of_flats SOURCES tst_RiserOfFlats.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
target_include_directories(test_riser_of_flats PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
