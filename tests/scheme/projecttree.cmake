kelvora_test(test_projecttree SOURCES tst_ProjectTree.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
