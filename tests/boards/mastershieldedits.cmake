kelvora_test(test_mastershieldedits SOURCES tst_MasterShieldEdits.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
# Run as on a machine without LANG: the program's numbers must not follow it.
set_property(TEST test_mastershieldedits APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
