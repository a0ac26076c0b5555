kelvora_test(test_network_tree SOURCES tst_NetworkTree.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES ${KELVORA_ALL_MODULES})
# Split among entries that ctest runs side by side: the typed values'
# table, and the checks' and the route lengths' tables, are each as long
# as the rest (every row a project of its own).
kelvora_test(test_setup_wizard SOURCES tst_SetupWizard.cpp SetupWizardFixture.h MODULES kelvora_app ${KELVORA_ALL_MODULES}
  RUNS "typed_values=typedComboValues"
       "checks=checkRules|theCableCheckMeetsTheDevice|routeLengthInputs")
target_link_libraries(test_setup_wizard PRIVATE SQLite::SQLite3)
kelvora_test(test_setup_choices SOURCES tst_SetupChoices.cpp SetupWizardFixture.h MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_setup_choices PRIVATE SQLite::SQLite3)
