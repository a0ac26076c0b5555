kelvora_test(test_projectfile SOURCES tst_ProjectFile.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
