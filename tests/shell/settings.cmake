kelvora_test(test_settings SOURCES tst_ProjectSettings.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
# Run as on a machine without LANG: a spare length reads with either separator.
set_property(TEST test_settings APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
