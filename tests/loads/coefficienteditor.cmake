kelvora_test(test_coefficient_editor SOURCES tst_CoefficientEditor.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_coefficient_editor PRIVATE SQLite::SQLite3)
# Run as on a machine without LANG: a typed coefficient reads with either separator.
set_property(TEST test_coefficient_editor APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
