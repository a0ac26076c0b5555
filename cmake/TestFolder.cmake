# The CMakeLists.txt of every test folder and of bench: reads that folder's *.cmake files.
file(GLOB parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
list(SORT parts)
foreach(part ${parts})
  include(${part})
endforeach()
