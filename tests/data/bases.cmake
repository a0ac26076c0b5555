kelvora_test(test_bases SOURCES tst_MainBaseData.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_recordaccess SOURCES tst_RecordAccess.cpp MODULES ${KELVORA_ALL_MODULES})
