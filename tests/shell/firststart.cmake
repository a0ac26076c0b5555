kelvora_test(test_firststart SOURCES tst_FirstStart.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 120)
