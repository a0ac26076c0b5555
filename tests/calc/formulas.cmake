kelvora_test(test_electric_formulas SOURCES tst_ElectricFormulas.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_short_circuit SOURCES tst_ShortCircuit.cpp SupplyPathFixture.h ../model/ModelFixture.cpp
             MODULES ${KELVORA_ALL_MODULES})
target_include_directories(test_short_circuit PRIVATE ${CMAKE_SOURCE_DIR}/tests/model)
target_link_libraries(test_short_circuit PRIVATE SQLite::SQLite3)
kelvora_test(test_loss_voltage SOURCES tst_LossVoltage.cpp SupplyPathFixture.h ../model/ModelFixture.cpp
             MODULES ${KELVORA_ALL_MODULES})
target_include_directories(test_loss_voltage PRIVATE ${CMAKE_SOURCE_DIR}/tests/model)
target_link_libraries(test_loss_voltage PRIVATE SQLite::SQLite3)
