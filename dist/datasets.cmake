# Templates of a new project's datasets (Data/NewDBFile.xml,
# Data/CableJournal.xml, Data/SpecificationJournal.xml) and of its
# technological-equipment list (Data/TechnoBase.xml), made at build time
# from the program's own field definitions and packet writer.
add_executable(kelvora_mktemplates ${CMAKE_CURRENT_SOURCE_DIR}/generators/mktemplates.cpp)
kelvora_link_modules(kelvora_mktemplates kelvora_data kelvora_equipment kelvora_platform)
set_target_properties(kelvora_mktemplates PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(dataset_templates
  ${KELVORA_EXE_DIR}/Data/NewDBFile.xml
  ${KELVORA_EXE_DIR}/Data/CableJournal.xml
  ${KELVORA_EXE_DIR}/Data/SpecificationJournal.xml
  ${KELVORA_EXE_DIR}/Data/TechnoBase.xml)
add_custom_command(
  OUTPUT ${dataset_templates}
  COMMAND kelvora_mktemplates "${KELVORA_EXE_DIR}"
  DEPENDS kelvora_mktemplates
  COMMENT "Making the templates of the project datasets"
  VERBATIM)
add_custom_target(kelvora_dataset_templates DEPENDS ${dataset_templates})
add_dependencies(kelvora_runtime kelvora_dataset_templates)
