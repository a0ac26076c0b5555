# Scheme labels against a whole redraw of the same rows after the set-up
# wizard's edits and cancel, and the print and preview of the picture as the
# rows stand, on the example projects opened through the main window.
kelvora_test(test_schemelabelsfollowrows SOURCES tst_SchemeLabelsFollowRows.cpp
             ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
target_include_directories(test_schemelabelsfollowrows PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
target_link_libraries(test_schemelabelsfollowrows PRIVATE SQLite::SQLite3)
