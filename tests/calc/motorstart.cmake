kelvora_test(test_motor_start SOURCES tst_MotorStart.cpp ../model/ModelFixture.cpp MODULES ${KELVORA_ALL_MODULES})
target_include_directories(test_motor_start PRIVATE ${CMAKE_SOURCE_DIR}/tests/model)
target_link_libraries(test_motor_start PRIVATE SQLite::SQLite3)
