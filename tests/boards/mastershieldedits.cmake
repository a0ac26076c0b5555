kelvora_test(test_mastershieldedits SOURCES tst_MasterShieldEdits.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
