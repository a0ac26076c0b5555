kelvora_test(test_load_calculation_rtm SOURCES tst_LoadCalculationRtm.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_load_calculation_rtm PRIVATE SQLite::SQLite3)
