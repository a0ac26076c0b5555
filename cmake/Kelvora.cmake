# Every subsystem folder is one shared library named kelvora_<folder>, laid
# beside the program in bin/; the program, the tests and the tools find them
# there through their RPATH ($ORIGIN-relative, so the build tree can move).
# Sources are picked up from the folder, so adding a unit means adding its pair.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${KELVORA_EXE_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# The Qt and standard headers nearly every unit reads, compiled once into a
# precompiled header: kelvora_pch makes it and the libraries reuse it
# (their flags match); each test folder makes one with QtTest added
# (Qt's test macros carry the folder's own build path, so one per folder).
# The layers below the windows link no Qt Widgets, so they read a header of
# their own without it (kelvora_pch_core); the windows' header adds Gui and
# Widgets to it.
set(KELVORA_PCH_CORE_HEADERS
    <algorithm> <cmath> <functional> <memory> <optional> <utility> <vector>
    <QString> <QStringList> <QList> <QSet> <QHash> <QVariant> <QObject> <QPointer>
    <QFile> <QDir> <QFileInfo>)
set(KELVORA_PCH_HEADERS ${KELVORA_PCH_CORE_HEADERS}
    <QIcon> <QWidget> <QApplication> <QAction> <QMenu>
    <QPushButton> <QToolButton> <QToolBar> <QLineEdit> <QLabel> <QComboBox>
    <QTableWidget> <QResizeEvent>)
# g++'s precompiled header of these is about 200 MB, read whole by every
# unit: measured, it costs as much processor time as it saves, so only
# clang, which reads its header lazily, uses one by default.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(KELVORA_PCH "Precompile the Qt and standard headers" ${pch_default})
# clang writes the times of the header's files into it, and the header of a
# fresh checkout is written anew: every unit reading it then missed the
# compiler cache (the sanitizer build of each CI clone compiled whole).
if(KELVORA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# The units of one library are compiled a few at a time as one unit, so the
# Qt headers are read once per batch. Names local to a unit must differ
# between the units of a folder.
option(KELVORA_UNITY "Compile the libraries' units in batches" ON)
set(KELVORA_UNITY_BATCH 8 CACHE STRING "Units in one batch of a unity build")
# Units whose local names clash with another unit of their folder compile alone.
include(${CMAKE_CURRENT_LIST_DIR}/UnitySeparate.cmake)

# A call from one unit of a library to a function another unit of it
# defines binds directly and may be inlined: built -fPIC with default
# visibility, g++ otherwise lets the dynamic linker put another library's
# function of that name in its place (semantic interposition), so every
# such call went through the procedure linkage table and none was inlined.
# No library of the program is ever replaced that way. clang assumes as much
# for functions already; the flag is the same for it.
set(KELVORA_LIBRARY_FLAGS -Wall -Wextra -fno-semantic-interposition)

# The libraries' precompiled headers are made by targets of their own, so
# the libraries wait for a header only, not for one another. Their flags are
# the libraries' flags: the same warnings, and one export macro for all of
# them (clang refuses a precompiled header made with a macro the unit
# lacks).
function(kelvora_module_pch target headers)
  set(stub ${CMAKE_BINARY_DIR}/${target}.cpp)
  file(WRITE ${stub} "// A precompiled header of the libraries is made with this unit.\n")
  add_library(${target} OBJECT ${stub})
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE ${KELVORA_LIBRARY_FLAGS})
  target_compile_definitions(${target} PRIVATE KELVORA_LIBRARY)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
if(KELVORA_PCH)
  kelvora_module_pch(kelvora_pch "${KELVORA_PCH_HEADERS}" Qt6::Widgets Qt6::PrintSupport)
  kelvora_module_pch(kelvora_pch_core "${KELVORA_PCH_CORE_HEADERS}" Qt6::Gui)
endif()

# The layers below the windows (ARCHITECTURE.md, Layers): each links the
# layers it may include and Qt Core/Gui only, and -z defs makes a reference
# to anything above it a link error.
set(KELVORA_LOWER_MODULES kelvora_platform kelvora_data kelvora_model kelvora_calc)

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
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST KELVORA_UNITY_SEPARATE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  add_library(${target} SHARED ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  target_compile_options(${target} PRIVATE ${KELVORA_LIBRARY_FLAGS})
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL KELVORA_LIBRARY
    UNITY_BUILD ${KELVORA_UNITY} UNITY_BUILD_BATCH_SIZE ${KELVORA_UNITY_BATCH})
  if(target IN_LIST KELVORA_LOWER_MODULES)
    foreach(dep IN LISTS M_DEPS)
      if(dep MATCHES "^Qt6::(Widgets|PrintSupport)$" OR (dep MATCHES "^kelvora_" AND NOT dep IN_LIST KELVORA_LOWER_MODULES))
        message(FATAL_ERROR "${target} is below the windows and may not link ${dep} (ARCHITECTURE.md, Layers)")
      endif()
    endforeach()
    # A sanitizer's runtime is resolved from the executable, never linked
    # into a shared library, so -z defs holds in the normal build only.
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
      target_link_options(${target} PRIVATE LINKER:-z,defs)
    endif()
  endif()
  if(KELVORA_PCH)
    if(target IN_LIST KELVORA_LOWER_MODULES)
      target_precompile_headers(${target} REUSE_FROM kelvora_pch_core)
    else()
      target_precompile_headers(${target} REUSE_FROM kelvora_pch)
    endif()
  endif()
endfunction()

# The windows call each other through their global objects, so the window
# libraries reference each other: a shared library leaves its references to
# other folders open, and an executable that links one of them links them
# all (--no-as-needed keeps each, referenced directly or not), so the
# references resolve when it starts. The layers below them (and widgets)
# reference only what they link, so an executable of those links just them.
set(KELVORA_ALL_MODULES
    kelvora_platform kelvora_widgets kelvora_reports kelvora_data kelvora_model kelvora_calc kelvora_editing
    kelvora_loads kelvora_scheme kelvora_boards kelvora_setup kelvora_equipment
    kelvora_coefficients kelvora_normbase kelvora_shell)

function(kelvora_link_modules target)
  set(windows ${ARGN})
  list(REMOVE_ITEM windows ${KELVORA_LOWER_MODULES} kelvora_widgets)
  if(NOT windows)
    target_link_libraries(${target} PRIVATE ${ARGN})
    return()
  endif()
  target_link_options(${target} PRIVATE LINKER:--no-as-needed)
  target_link_libraries(${target} PRIVATE
    ${ARGN} ${KELVORA_ALL_MODULES} Qt6::Widgets Qt6::PrintSupport JPEG::JPEG SQLite::SQLite3)
endfunction()

set(KELVORA_TEST_WALL_FACTOR 8 CACHE STRING
    "ctest's wall-clock limit of a test entry, in multiples of its own-time limit")

# kelvora_test(<name> SOURCES a.cpp ... MODULES kelvora_x ... [GUI]
#              [TIMEOUT <seconds>] [RUNS <suffix>=<selector>[|<selector>...] ...])
# Every test runs on the offscreen platform under a limit, so a modal
# window that nobody answers fails the test instead of hanging the run.
# TIMEOUT (120 s) limits the entry's own time, not its wall time:
# kelvora_test_limit (tests/support/TestLimit.cpp) counts the time its
# processes run or wait on their own events and leaves out the time they
# wait for a processor, so the limit holds however loaded the machine is.
# An entry's own time on an idle machine is at most half its limit (the
# rest for the slower processor a loaded machine gives); a long entry is
# split (RUNS) rather than given a longer limit.
# RUNS splits a long test program among ctest entries that `ctest -j` runs
# side by side, each a process of its own: <name>_<suffix> runs the rows its
# selectors name (a test function, or "function:tag start"), <name> every
# row no run names (cmake/RunTestRows.cmake). Rows that sum up over each
# other (the parts of one fault loop) stay in one entry.
function(kelvora_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;MODULES;RUNS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # A sanitizer build runs several times slower.
  if(KELVORA_TEST_TIMEOUT_SCALE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${KELVORA_TEST_TIMEOUT_SCALE}")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  kelvora_link_modules(${name} ${T_MODULES})
  target_link_libraries(${name} PRIVATE kelvora_testsupport Qt6::Test)
  if(KELVORA_PCH)
    # One header per folder for the window tests, one for the tests of the
    # lower layers (no Qt Widgets).
    set(windows ${T_MODULES})
    list(REMOVE_ITEM windows ${KELVORA_LOWER_MODULES})
    if(windows)
      set(kind KELVORA_TEST_PCH)
      set(headers ${KELVORA_PCH_HEADERS})
    else()
      set(kind KELVORA_TEST_PCH_CORE)
      set(headers ${KELVORA_PCH_CORE_HEADERS})
    endif()
    get_directory_property(folder_pch ${kind})
    if(folder_pch)
      target_precompile_headers(${name} REUSE_FROM ${folder_pch})
    else()
      target_precompile_headers(${name} PRIVATE ${headers} <QtTest>)
      set_directory_properties(PROPERTIES ${kind} ${name})
    endif()
  endif()
  # A test loads the libraries when it starts: a changed library needs no relink.
  set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  set(entries ${name})
  if(T_RUNS)
    set(named)
    foreach(run IN LISTS T_RUNS)
      string(FIND "${run}" "=" at)
      string(SUBSTRING "${run}" 0 ${at} suffix)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${run}" ${at} -1 selectors)
      add_test(NAME ${name}_${suffix} COMMAND kelvora_test_limit ${T_TIMEOUT}
               ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}>
               "-DSELECT=${selectors}" -P ${CMAKE_SOURCE_DIR}/cmake/RunTestRows.cmake)
      list(APPEND entries ${name}_${suffix})
      list(APPEND named "${selectors}")
    endforeach()
    string(REPLACE ";" "|" named "${named}")
    add_test(NAME ${name} COMMAND kelvora_test_limit ${T_TIMEOUT}
             ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}>
             "-DOTHERS=${named}" -P ${CMAKE_SOURCE_DIR}/cmake/RunTestRows.cmake)
  else()
    add_test(NAME ${name} COMMAND kelvora_test_limit ${T_TIMEOUT} $<TARGET_FILE:${name}>)
  endif()
  # ctest's limit and Qt Test's watchdog (five minutes a function) count
  # wall time: they only stand behind kelvora_test_limit, far enough out
  # (KELVORA_TEST_WALL_FACTOR times the limit) that an entry within its own
  # limit reaches neither at a share of a core down to one over the factor.
  math(EXPR wall_limit "${T_TIMEOUT} * ${KELVORA_TEST_WALL_FACTOR}")
  math(EXPR function_timeout "${wall_limit} * 1000")
  set_tests_properties(${entries} PROPERTIES TIMEOUT ${wall_limit}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVORA_RUNTIME=${KELVORA_EXE_DIR};QTEST_FUNCTION_TIMEOUT=${function_timeout}")
  add_dependencies(${name} kelvora_runtime kelvora_test_limit)
endfunction()
