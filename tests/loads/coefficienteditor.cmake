kelvora_test(test_coefficient_editor SOURCES tst_CoefficientEditor.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_coefficient_editor PRIVATE SQLite::SQLite3)
