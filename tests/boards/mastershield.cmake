kelvora_test(test_mastershield SOURCES tst_MasterShield.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
