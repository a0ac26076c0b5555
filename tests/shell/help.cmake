kelvora_test(test_help SOURCES tst_Help.cpp MODULES ${KELVORA_ALL_MODULES})
