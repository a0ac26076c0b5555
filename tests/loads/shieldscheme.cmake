kelvora_test(test_shieldscheme SOURCES tst_ShieldScheme.cpp MODULES ${KELVORA_ALL_MODULES})
target_link_libraries(test_shieldscheme PRIVATE PkgConfig::LIBZIP)
