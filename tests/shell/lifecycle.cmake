kelvora_test(test_lifecycle SOURCES tst_Lifecycle.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
