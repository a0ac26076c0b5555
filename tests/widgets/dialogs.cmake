kelvora_test(test_dialogs SOURCES tst_Dialogs.cpp MODULES kelvora_platform kelvora_widgets)
# Run as on a machine without LANG: the standard dialogs speak Russian still.
set_property(TEST test_dialogs APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
