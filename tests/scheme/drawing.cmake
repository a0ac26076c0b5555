kelvora_test(test_drawingshield SOURCES tst_DrawingShield.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
             TIMEOUT 400)
target_link_libraries(test_drawingshield PRIVATE SQLite::SQLite3)
