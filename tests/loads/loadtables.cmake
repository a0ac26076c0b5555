kelvora_test(test_load_result_tables SOURCES tst_LoadResultTables.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_load_result_tables PRIVATE PkgConfig::LIBZIP)
