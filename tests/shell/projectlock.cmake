kelvora_test(test_projectlock SOURCES tst_ProjectLock.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
