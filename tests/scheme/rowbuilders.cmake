kelvora_test(test_rowbuilders SOURCES tst_RowBuilders.cpp MODULES ${KELVORA_ALL_MODULES})
