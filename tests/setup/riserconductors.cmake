# A riser's conductors through the set-up wizard on the example projects:
# a count typed where a run is a bus duct, and a busbar run whose member
# changes its phases, each against a fresh open of its save.
kelvora_test(test_riser_conductors SOURCES tst_RiserConductors.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 120)
target_include_directories(test_riser_conductors PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
