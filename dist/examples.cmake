# The example projects of the runtime tree (Projects/Exemple1 ... Exemple3),
# offered by the recent-project list at the first start: put together at
# build time by the program's own windows over the normative base, the
# coefficient tables and the templates of the runtime tree.
file(GLOB example_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/generators/Exemple*.cpp)
add_executable(kelvora_mkexamples ${CMAKE_CURRENT_SOURCE_DIR}/generators/mkexamples.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/generators/ExampleSteps.cpp ${example_sources})
kelvora_link_modules(kelvora_mkexamples kelvora_app ${KELVORA_ALL_MODULES})
set_target_properties(kelvora_mkexamples PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(example_projects)
foreach(n 1 2 3)
  list(APPEND example_projects ${KELVORA_EXE_DIR}/Projects/Exemple${n}/Exemple${n}.kvr)
endforeach()
# The generator leaves files whose content is already right untouched, so
# the stamp, not the examples, tells the build that it has run.
set(examples_stamp ${CMAKE_BINARY_DIR}/tools/example_projects.stamp)
add_custom_command(
  OUTPUT ${examples_stamp}
  BYPRODUCTS ${example_projects}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:kelvora_mkexamples> "${KELVORA_EXE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch ${examples_stamp}
  DEPENDS kelvora_mkexamples
          ${KELVORA_EXE_DIR}/Data/NewDBFile.xml
          ${KELVORA_EXE_DIR}/Data/CableJournal.xml
          ${KELVORA_EXE_DIR}/Data/SpecificationJournal.xml
          ${KELVORA_EXE_DIR}/Data/TechnoBase.xml
          ${KELVORA_EXE_DIR}/Data/NewMDBFile.mdb
          ${KELVORA_EXE_DIR}/Base/NormaBase.mdb
          ${coefficients_outputs}
  COMMENT "Making the example projects"
  VERBATIM)
add_custom_target(kelvora_example_projects DEPENDS ${examples_stamp})
add_dependencies(kelvora_example_projects kelvora_dataset_templates kelvora_bases kelvora_coefficient_files)
add_dependencies(kelvora_runtime kelvora_example_projects)
