kelvora_test(test_recordgrid SOURCES tst_RecordGrid.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
