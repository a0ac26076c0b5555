kelvora_test(test_examples SOURCES tst_Examples.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
target_link_libraries(test_examples PRIVATE PkgConfig::LIBZIP)
kelvora_test(test_windows_left_unchanged SOURCES tst_WindowsLeftUnchanged.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
             TIMEOUT 300)
target_link_libraries(test_windows_left_unchanged PRIVATE SQLite::SQLite3)
kelvora_test(test_one_state SOURCES tst_OneState.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
