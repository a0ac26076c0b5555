# The report library alone, through its C interface.
kelvora_test(test_regvalue SOURCES tst_RegValue.cpp MODULES kelvora_platform TIMEOUT 300)
target_link_libraries(test_regvalue PRIVATE RegValue PkgConfig::LIBZIP)
target_include_directories(test_regvalue PRIVATE ${CMAKE_SOURCE_DIR}/src/reports/regvalue)
