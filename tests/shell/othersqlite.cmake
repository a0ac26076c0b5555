kelvora_test(test_othersqlite SOURCES tst_OtherSqlite.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
