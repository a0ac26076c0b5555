kelvora_test(test_mainwindow SOURCES tst_MainWindow.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_servicecommands SOURCES tst_ServiceCommands.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_menucommands SOURCES tst_MenuCommands.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_sheets SOURCES tst_Sheets.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
