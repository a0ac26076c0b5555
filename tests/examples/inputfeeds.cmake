# A re-picked switchboard input against the network picked once, and a file
# naming one input from two feeders, over a copy of a shipped example; the
# board is placed with the example generator's steps (dist/generators).
kelvora_test(test_inputfeeds
  SOURCES tst_InputFeeds.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
  MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 600)
target_include_directories(test_inputfeeds PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
