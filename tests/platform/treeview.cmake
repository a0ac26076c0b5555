kelvora_test(test_treeview SOURCES tst_TreeView.cpp MODULES kelvora_platform)
