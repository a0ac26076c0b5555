kelvora_test(test_savecommit SOURCES tst_SaveCommit.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 900)
