kelvora_test(test_basetrees SOURCES tst_BaseTrees.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_deleterecords SOURCES tst_DeleteRecords.cpp MODULES ${KELVORA_ALL_MODULES})
