# Coefficient files of the runtime tree (Data/Sp/*.xml, Data/Rtm_Kp.xml,
# KiRTMBase/R*.xml, ReferenceBook/*.kvh), made at build time from the tables
# kept as text in dist/coefficients by a small program that writes the
# packets with the program's own dataset writer.
set(KELVORA_COEFFICIENTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/coefficients)
set(coefficients_manifest ${KELVORA_COEFFICIENTS_DIR}/manifest.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${coefficients_manifest})

add_executable(kelvora_mkcoefficients ${CMAKE_CURRENT_SOURCE_DIR}/generators/mkcoefficients.cpp)
target_link_libraries(kelvora_mkcoefficients PRIVATE kelvora_platform Qt6::Core)
target_compile_options(kelvora_mkcoefficients PRIVATE -Wall -Wextra)
set_target_properties(kelvora_mkcoefficients PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The files the manifest names. Fields of a manifest line are parted by '|';
# file names hold Cyrillic letters and commas, never '|' or ';'.
set(coefficients_outputs)
file(STRINGS ${coefficients_manifest} manifest_lines ENCODING UTF-8)
foreach(line IN LISTS manifest_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 kind)
  list(GET fields 2 name)
  string(STRIP "${kind}" kind)
  string(STRIP "${name}" name)
  if(kind STREQUAL "sp")
    set(folder Data/Sp)
  elseif(kind STREQUAL "rtm")
    set(folder Data)
  elseif(kind STREQUAL "ki")
    set(folder KiRTMBase)
  elseif(kind STREQUAL "kvh")
    set(folder ReferenceBook)
  else()
    message(FATAL_ERROR "coefficients manifest: unknown kind \"${kind}\" in: ${line}")
  endif()
  list(APPEND coefficients_outputs "${KELVORA_EXE_DIR}/${folder}/${name}")
endforeach()

file(GLOB coefficients_sources CONFIGURE_DEPENDS
  ${KELVORA_COEFFICIENTS_DIR}/*/*.csv)

add_custom_command(
  OUTPUT ${coefficients_outputs}
  COMMAND kelvora_mkcoefficients "${KELVORA_COEFFICIENTS_DIR}" "${KELVORA_EXE_DIR}"
  DEPENDS kelvora_mkcoefficients ${coefficients_manifest} ${coefficients_sources}
  COMMENT "Making the coefficient files of the runtime tree"
  VERBATIM)
add_custom_target(kelvora_coefficient_files DEPENDS ${coefficients_outputs})
add_dependencies(kelvora_runtime kelvora_coefficient_files)
