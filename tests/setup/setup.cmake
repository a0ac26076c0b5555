kelvora_test(test_network_tree SOURCES tst_NetworkTree.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_setup_wizard SOURCES tst_SetupWizard.cpp SetupWizardFixture.h MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_setup_wizard PRIVATE SQLite::SQLite3)
kelvora_test(test_setup_choices SOURCES tst_SetupChoices.cpp SetupWizardFixture.h MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_setup_choices PRIVATE SQLite::SQLite3)
