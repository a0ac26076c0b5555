# The equipment bases of the runtime tree: the template of new bases
# (Data/NewMDBFile.mdb) and the normative base (Base/NormaBase.mdb), built
# from the SQL sources in dist/sql by a small generator. The normative
# base's catalogue is the hand-written seed.sql followed by the scripts of
# dist/sql/catalogue that expand the rating series, in this order.
add_executable(kelvora_mkbases ${CMAKE_CURRENT_SOURCE_DIR}/generators/mkbases.cpp)
target_link_libraries(kelvora_mkbases PRIVATE kelvora_platform)
set_target_properties(kelvora_mkbases PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(kelvora_bases_sql ${CMAKE_CURRENT_SOURCE_DIR}/sql)
set(kelvora_catalogue_sql
    ${kelvora_bases_sql}/seed.sql
    ${kelvora_bases_sql}/catalogue/cables.sql
    ${kelvora_bases_sql}/catalogue/devices.sql
    ${kelvora_bases_sql}/catalogue/transformers.sql
    ${kelvora_bases_sql}/catalogue/motors.sql
    ${kelvora_bases_sql}/catalogue/bars.sql
    ${kelvora_bases_sql}/catalogue/boards.sql)
set(kelvora_bases_out
    ${KELVORA_EXE_DIR}/Data/NewMDBFile.mdb
    ${KELVORA_EXE_DIR}/Base/NormaBase.mdb)
add_custom_command(
  OUTPUT ${kelvora_bases_out}
  COMMAND kelvora_mkbases ${kelvora_bases_sql}/schema.sql ${kelvora_bases_out} ${kelvora_catalogue_sql}
  DEPENDS kelvora_mkbases ${kelvora_bases_sql}/schema.sql ${kelvora_catalogue_sql}
  COMMENT "Building the equipment bases"
  VERBATIM)
add_custom_target(kelvora_bases DEPENDS ${kelvora_bases_out})
add_dependencies(kelvora_runtime kelvora_bases)
