kelvora_test(test_duplicates SOURCES tst_Duplicates.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_baseimport SOURCES tst_BaseImport.cpp MODULES ${KELVORA_ALL_MODULES})
