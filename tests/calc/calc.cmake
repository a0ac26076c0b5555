kelvora_test(test_magistral_chains SOURCES tst_MagistralChains.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_table_by_name SOURCES tst_TableByName.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_billofmaterials SOURCES tst_BillOfMaterials.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_billofmaterials PRIVATE SQLite::SQLite3)
kelvora_test(test_phase_checks SOURCES tst_PhaseChecks.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_record_copy SOURCES tst_RecordCopy.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_record_copy PRIVATE SQLite::SQLite3)
kelvora_test(test_load_run_order SOURCES tst_LoadRunOrder.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
