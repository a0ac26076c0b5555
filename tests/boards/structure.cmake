kelvora_test(test_boardstructure SOURCES tst_BoardStructure.cpp MODULES ${KELVORA_ALL_MODULES})
