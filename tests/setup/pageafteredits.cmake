# Set-up wizard pages right after an edit against the same page after a run,
# on the example projects opened through the main window.
kelvora_test(test_page_after_edits SOURCES tst_PageAfterEdits.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 120)
target_include_directories(test_page_after_edits PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
target_link_libraries(test_page_after_edits PRIVATE SQLite::SQLite3)
