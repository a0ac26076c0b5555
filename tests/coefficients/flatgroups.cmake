kelvora_test(test_flatgroupforms SOURCES tst_FlatGroupForms.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
