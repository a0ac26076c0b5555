# The splash and About pictures are the program's own drawings. The program
# below draws them; the drawn JPEG files are kept in src/shell/pictures and
# compiled into the program as resources (app/CMakeLists.txt). After a
# change of the drawing, redraw them with
#   cmake --build build --target kelvora_redraw_pictures
add_executable(kelvora_drawpictures EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/pictures/DrawPictures.cpp)
target_link_libraries(kelvora_drawpictures PRIVATE Qt6::Gui JPEG::JPEG)
set_target_properties(kelvora_drawpictures PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_target(kelvora_redraw_pictures
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:kelvora_drawpictures> ${CMAKE_SOURCE_DIR}/src/shell/pictures
  DEPENDS kelvora_drawpictures
  COMMENT "Drawing the splash and About pictures")
