# Example projects opened and printed; a new project put together with the
# example generator's user steps (dist/generators) and printed.
kelvora_test(test_printedscheme SOURCES tst_PrintedScheme.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
target_include_directories(test_printedscheme PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
