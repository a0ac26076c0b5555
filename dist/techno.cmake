# Template of a new project's technological-equipment list
# (Data/TechnoBase.xml), made at build time from the program's own field
# definitions and packet writer.
add_executable(kelvora_mktechno ${CMAKE_CURRENT_SOURCE_DIR}/generators/mktechno.cpp)
target_link_libraries(kelvora_mktechno PRIVATE kelvora_equipment kelvora_platform Qt6::Core)
set_target_properties(kelvora_mktechno PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(techno_template ${KELVORA_EXE_DIR}/Data/TechnoBase.xml)
add_custom_command(
  OUTPUT ${techno_template}
  COMMAND kelvora_mktechno "${KELVORA_EXE_DIR}"
  DEPENDS kelvora_mktechno
  COMMENT "Making the template of the technological-equipment list"
  VERBATIM)
add_custom_target(kelvora_techno_template DEPENDS ${techno_template})
add_dependencies(kelvora_runtime kelvora_techno_template)
