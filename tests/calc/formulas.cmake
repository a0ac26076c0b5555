kelvora_test(test_electric_formulas SOURCES tst_ElectricFormulas.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_short_circuit SOURCES tst_ShortCircuit.cpp SupplyPathFixture.h
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_short_circuit PRIVATE SQLite::SQLite3)
kelvora_test(test_loss_voltage SOURCES tst_LossVoltage.cpp SupplyPathFixture.h
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_loss_voltage PRIVATE SQLite::SQLite3)
kelvora_test(test_trunk_chain SOURCES tst_TrunkChain.cpp SupplyPathFixture.h
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_trunk_chain PRIVATE SQLite::SQLite3)
kelvora_test(test_catalog_run SOURCES tst_CatalogRun.cpp SupplyPathFixture.h
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_catalog_run PRIVATE SQLite::SQLite3)
# The run after a changed line against the whole run, on random lines of a generated network.
kelvora_test(test_line_scope SOURCES tst_LineScope.cpp SupplyPathFixture.h
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_line_scope PRIVATE SQLite::SQLite3)
