kelvora_test(test_cataloguecopy SOURCES tst_CatalogueCopy.cpp MODULES ${KELVORA_ALL_MODULES})
