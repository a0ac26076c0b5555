kelvora_test(test_bases SOURCES tst_MainBaseData.cpp MODULES kelvora_platform kelvora_data)
kelvora_test(test_recordaccess SOURCES tst_RecordAccess.cpp MODULES kelvora_platform kelvora_data)
kelvora_test(test_basestartup SOURCES tst_BaseStartup.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
