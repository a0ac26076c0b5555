kelvora_test(test_openrefusals SOURCES tst_OpenRefusals.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
