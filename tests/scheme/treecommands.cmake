kelvora_test(test_treecommands SOURCES tst_TreeCommands.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
             TIMEOUT 400)
target_link_libraries(test_treecommands PRIVATE SQLite::SQLite3 PkgConfig::LIBZIP)
