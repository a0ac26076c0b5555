# The journal and bill of materials documents through the real windows and the loaded library.
kelvora_test(test_reportexports SOURCES tst_ReportExports.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_reportexports PRIVATE PkgConfig::LIBZIP)
