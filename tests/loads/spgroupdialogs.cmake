# The SP group dialogs: parameters of a group and of technological equipment.
kelvora_test(test_spgroupdialogs SOURCES tst_SpGroupDialogs.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
# Run as on a machine without LANG: a typed power factor reads with either separator.
set_property(TEST test_spgroupdialogs APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
