# The SP group dialogs: parameters of a group and of technological equipment.
kelvora_test(test_spgroupdialogs SOURCES tst_SpGroupDialogs.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
