kelvora_test(test_drawingshield SOURCES tst_DrawingShield.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
             TIMEOUT 400)
target_link_libraries(test_drawingshield PRIVATE SQLite::SQLite3)
# Run as on a machine without LANG: scheme labels keep the decimal comma.
set_property(TEST test_drawingshield APPEND PROPERTY ENVIRONMENT "LC_ALL=C")
