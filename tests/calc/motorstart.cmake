kelvora_test(test_motor_start SOURCES tst_MotorStart.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_motor_start PRIVATE SQLite::SQLite3)
