kelvora_test(test_board_transformer_loss SOURCES tst_BoardTransformerLoss.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES ${KELVORA_ALL_MODULES})
target_link_libraries(test_board_transformer_loss PRIVATE SQLite::SQLite3)
