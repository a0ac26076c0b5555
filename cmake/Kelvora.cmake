# Every subsystem folder is one static library named kelvora_<folder>.
# Sources are picked up from the folder, so adding a unit means adding its pair.
function(kelvora_module folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target kelvora_${folder})
  if(NOT sources)
    # A subsystem whose units come later still exists as a library.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${folder}_none.cpp)
    file(WRITE ${placeholder} "// This subsystem has no units yet.\n")
    set(sources ${placeholder})
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The subsystems call each other through their global objects, so the
# libraries reference each other; one group link resolves the cycles.
set(KELVORA_ALL_MODULES
    kelvora_platform kelvora_reports kelvora_data kelvora_model kelvora_calc
    kelvora_loads kelvora_scheme kelvora_boards kelvora_setup kelvora_equipment
    kelvora_coefficients kelvora_normbase kelvora_shell)

function(kelvora_link_modules target)
  target_link_libraries(${target} PRIVATE
    "$<LINK_GROUP:RESCAN,${ARGN}>"
    Qt6::Widgets Qt6::PrintSupport JPEG::JPEG SQLite::SQLite3)
endfunction()

# kelvora_test(<name> SOURCES a.cpp ... MODULES kelvora_x ... [GUI])
# Every test runs on the offscreen platform with a timeout, so a modal
# window that nobody answers fails the test instead of hanging the run.
function(kelvora_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;MODULES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # A sanitizer build runs several times slower; the timeout only has to
  # catch a modal window that nobody answers.
  if(KELVORA_TEST_TIMEOUT_SCALE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${KELVORA_TEST_TIMEOUT_SCALE}")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  kelvora_link_modules(${name} ${T_MODULES})
  target_link_libraries(${name} PRIVATE kelvora_testsupport Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    KELVORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KELVORA_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVORA_RUNTIME=${KELVORA_EXE_DIR}")
  add_dependencies(${name} kelvora_runtime)
endfunction()
