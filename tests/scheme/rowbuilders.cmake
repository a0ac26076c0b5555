kelvora_test(test_rowbuilders SOURCES tst_RowBuilders.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
