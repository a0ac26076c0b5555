kelvora_test(test_bases SOURCES tst_MainBaseData.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_recordaccess SOURCES tst_RecordAccess.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_basestartup SOURCES tst_BaseStartup.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_addbase SOURCES tst_AddBase.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
