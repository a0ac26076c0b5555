# Every number field of the program's grids, as a user types into it.
kelvora_test(test_numberfields SOURCES tst_NumberFields.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
# Run as on a machine without LANG: numbers read with either separator still.
set_property(TEST test_numberfields APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
