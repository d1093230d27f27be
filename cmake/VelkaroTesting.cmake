# velkaro_add_test(NAME <exe> LABEL <label> SOURCES <files...> LIBS <targets...>
#                  [DEFINITIONS <macros...>] [XVFB] [WM] [MOC]
#                  [PARTS <part> <filter> ... <part> REST])
# Builds one GoogleTest program and registers it with CTest as one test under
# the given label: CTest runs the program whole, every case of it in one
# process; XVFB programs inside a private X server (scripts/with-xvfb.sh), with
# WM under a window manager on that server as well. MOC: the program's own files
# have Q_OBJECT classes (moc runs for it).
#
# Why whole programs: starting and ending a test process (Qt, and in a
# sanitizer build ASan's shadow memory and the leak check) costs more than most
# cases take, so a process per case made the test run four times as long. A
# failing case is named in the program's output, which CTest shows; run one
# case with `bin/<program> --gtest_filter=<Suite>.<Case>`.
#
# PARTS: a program whose cases start whole programs, X servers and window
# managers runs for minutes, mostly waiting; run whole it would set the wall
# time of a test run alone and come near its time limit on a busy machine.
# With PARTS it is registered as several CTest tests instead,
# <label>.<exe>.<part>, each running the cases of its GoogleTest filter
# (--gtest_filter syntax, positive patterns only; the parts' patterns name
# cases apart) in a process and an X server of its own, so that CTest runs
# them side by side. The part given as REST runs every case that no other
# part names, so a new case is never left out; a part that runs no case
# fails, so a filter that no longer matches is seen.
#
# How test code is compiled (the test programs, and with velkaro_test_code the
# tests' support libraries and the screenshot tools), for a build that stays
# quick on two cores:
# - Its files are compiled in unity batches (a few files of one program in one
#   translation unit), so the headers they share are read once per batch. The
#   file-local names of one program's files must therefore differ (names that
#   say what they are, or shared helpers in the program's support files). A
#   program that links Xlib is compiled file by file: Xlib's macros (None,
#   Bool, Status) would break the headers of the files after it.
# - It reuses a precompiled header of the third-party headers that nearly every
#   test reads: GoogleTest and the standard library, and for the code with
#   windows (the programs that link velkaro_qt_test_support, the Qt support
#   libraries, the screenshot tools) Qt Widgets. No header of
#   this project is in it, so editing one never rebuilds it. QTest stays out:
#   Qt's test module gives each program macros naming its own folders, which
#   one shared header cannot match.
# - It is checking code: compiled without optimisation (-O0), which builds in
#   half the time and steps through in a debugger as written, while the code
#   under test keeps the build type's flags; and as position-independent code
#   (-fPIC), as Qt asks of its users anyway. Its precompiled header is made
#   with the same options, or GCC would refuse it.
# - DEFINITIONS are macros that change what those headers say (such as
#   QTEST_QPA_MOUSE_HANDLING); a program with them reads the headers itself.

# In a sanitizer build every test, and every program a test starts, runs with
# these options: a report ends the process with a failure, UBSan shows where it
# happened, and LeakSanitizer skips the leaks that tests/sanitizers/lsan.supp
# names (third-party libraries only).
set(VELKARO_TEST_SANITIZER_ENVIRONMENT)
if(VELKARO_SANITIZE)
  set(VELKARO_TEST_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
endif()

# Files per unity batch: an edit to one test file recompiles its batch, which
# over the precompiled header takes about as long as that one file alone
# without it; larger batches would save little more on a clean build and make
# every such edit slower.
set(VELKARO_TEST_UNITY_BATCH_SIZE 4)
# Off: one object per test file, so that compile_commands.json names each test
# file for an IDE (a clean build takes longer). Follows VELKARO_UNITY_BUILD
# unless given.
option(VELKARO_TEST_UNITY_BUILD "Compile the test programs in unity batches" ${VELKARO_UNITY_BUILD})

set(VELKARO_TEST_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <chrono> <cmath> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <sstream> <string> <thread> <vector>)
set(VELKARO_QT_TEST_HEADERS
  <QAbstractButton> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox>
  <QGroupBox> <QLabel> <QLineEdit> <QListWidget> <QPushButton> <QSpinBox> <QTimer>
  <QToolButton> <QTreeWidget> <QWidget>)

set(VELKARO_TEST_COMPILE_OPTIONS -O0 -fPIC)
velkaro_add_precompiled_headers(velkaro_test_headers OPTIONS ${VELKARO_TEST_COMPILE_OPTIONS}
  LIBS GTest::gtest GTest::gmock HEADERS ${VELKARO_TEST_HEADERS})
velkaro_add_precompiled_headers(velkaro_qt_test_headers OPTIONS ${VELKARO_TEST_COMPILE_OPTIONS}
  LIBS GTest::gtest GTest::gmock Qt6::Widgets HEADERS ${VELKARO_TEST_HEADERS} ${VELKARO_QT_TEST_HEADERS})

# velkaro_test_code(<target> HEADERS <qt|plain|own> [XLIB])
# Compiles a target of test code (a test program, a support library of the
# tests, a screenshot tool) as described above: without optimisation, over the
# Qt or the plain test header (own: reads the headers itself), and in unity
# batches unless XLIB (its files read Xlib's headers).
function(velkaro_test_code target)
  cmake_parse_arguments(C "XLIB" "HEADERS" "" ${ARGN})
  # With GoogleTest's own options (a macro its headers read), also where the
  # code does not link GoogleTest (a screenshot tool): the precompiled
  # headers hold GoogleTest.
  target_compile_options(${target} PRIVATE ${VELKARO_TEST_COMPILE_OPTIONS}
    $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE
    VELKARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELKARO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(VELKARO_TEST_UNITY_BUILD AND NOT C_XLIB)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${VELKARO_TEST_UNITY_BATCH_SIZE})
  endif()
  if(C_HEADERS STREQUAL "qt")
    target_precompile_headers(${target} REUSE_FROM velkaro_qt_test_headers)
  elseif(C_HEADERS STREQUAL "plain")
    target_precompile_headers(${target} REUSE_FROM velkaro_test_headers)
  endif()
endfunction()

# velkaro_add_screenshot_tool(NAME <exe> SOURCES <files...> LIBS <targets...>)
# A program that saves pictures of windows for people to look at (run under
# Xvfb); not a test. With VELKARO_BUILD_SCREENSHOT_TOOLS off (the sanitizer
# build, which only runs the tests) it is built only when named.
function(velkaro_add_screenshot_tool)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(exclude "")
  if(NOT VELKARO_BUILD_SCREENSHOT_TOOLS)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${T_NAME} ${exclude} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  # The tools show windows: compiled like the Qt test programs.
  velkaro_test_code(${T_NAME} HEADERS qt)
endfunction()

function(velkaro_add_test)
  cmake_parse_arguments(T "XVFB;WM;MOC" "NAME;LABEL" "SOURCES;LIBS;DEFINITIONS;PARTS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${T_NAME} PRIVATE ${T_DEFINITIONS})
  if(T_DEFINITIONS)
    # Reads the headers itself, with its own macros.
    set(headers own)
  elseif(velkaro_qt_test_support IN_LIST T_LIBS)
    set(headers qt)
  else()
    set(headers plain)
  endif()
  set(xlib "")
  if(X11::X11 IN_LIST T_LIBS)
    set(xlib XLIB)
  endif()
  velkaro_test_code(${T_NAME} HEADERS ${headers} ${xlib})
  if(T_MOC)
    velkaro_moc(${T_NAME})
    # Its moc file is empty when the sources include their .moc files:
    # loading the precompiled header for it would take longer than compiling
    # what it holds.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()

  # The CTest tests: the whole program, or one per part with its filter.
  set(tests ${T_LABEL}.${T_NAME})
  set(filters "")
  if(T_PARTS)
    velkaro_test_parts(${T_LABEL}.${T_NAME} "${T_PARTS}" tests filters)
  endif()
  set(command $<TARGET_FILE:${T_NAME}>)
  if(T_XVFB)
    set(wm_flag "")
    if(T_WM)
      set(wm_flag "--wm")
    endif()
    set(command ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh ${wm_flag} ${command})
    set(environment ${VELKARO_TEST_SANITIZER_ENVIRONMENT})
  else()
    set(environment QT_QPA_PLATFORM=offscreen ${VELKARO_TEST_SANITIZER_ENVIRONMENT})
  endif()
  foreach(test IN LISTS tests)
    if(T_PARTS)
      list(POP_FRONT filters filter)
      add_test(NAME ${test} COMMAND ${command} --gtest_filter=${filter})
      # GoogleTest's summary of a filter that matched nothing.
      set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
    else()
      add_test(NAME ${test} COMMAND ${command})
    endif()
    if(T_XVFB)
      # Whole programs under an X server take the longest: started first,
      # they leave no core waiting on them at the end of a run.
      set_tests_properties(${test} PROPERTIES LABELS "${T_LABEL};x11" COST 1000)
    else()
      set_tests_properties(${test} PROPERTIES LABELS "${T_LABEL}")
    endif()
    set_tests_properties(${test} PROPERTIES TIMEOUT 600)
    if(environment)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
endfunction()

# velkaro_test_parts(<test> <parts> <tests variable> <filters variable>)
# The CTest names and GoogleTest filters of PARTS (see velkaro_add_test): one
# name and filter per part, the REST part's filter leaving out every other
# part's cases.
function(velkaro_test_parts test parts tests_var filters_var)
  set(names "")
  set(filters "")
  set(named "")
  set(rest "")
  while(parts)
    list(POP_FRONT parts part filter)
    if(NOT filter)
      message(FATAL_ERROR "${test}: part ${part} has no filter")
    endif()
    list(APPEND names ${test}.${part})
    if(filter STREQUAL "REST")
      if(rest)
        message(FATAL_ERROR "${test}: more than one REST part")
      endif()
      set(rest ${part})
      list(APPEND filters REST)
    else()
      list(APPEND filters ${filter})
      string(APPEND named ":${filter}")
    endif()
  endwhile()
  if(NOT rest)
    message(FATAL_ERROR "${test}: PARTS needs a REST part, for the cases no other part names")
  endif()
  # ":" separates patterns within one filter; "-" starts the negative ones.
  string(SUBSTRING "${named}" 1 -1 named)
  list(TRANSFORM filters REPLACE "^REST$" "-${named}")
  set(${tests_var} ${names} PARENT_SCOPE)
  set(${filters_var} ${filters} PARENT_SCOPE)
endfunction()
