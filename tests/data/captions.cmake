kelvora_test(test_captions SOURCES tst_Captions.cpp MODULES ${KELVORA_ALL_MODULES})
