kelvora_test(test_examples SOURCES tst_Examples.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
target_link_libraries(test_examples PRIVATE PkgConfig::LIBZIP)
