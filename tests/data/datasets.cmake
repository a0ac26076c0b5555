kelvora_test(test_projectdatasets SOURCES tst_ProjectDatasets.cpp MODULES ${KELVORA_ALL_MODULES})
