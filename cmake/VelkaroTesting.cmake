# velkaro_add_test(NAME <exe> LABEL <label> SOURCES <files...> LIBS <targets...> [XVFB] [WM])
# Builds one GoogleTest program and registers it with CTest under the given
# label. Plain programs have each case registered on its own; XVFB programs run
# whole inside a private X server (scripts/with-xvfb.sh), with WM under a
# window manager on that server as well.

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

function(velkaro_add_test)
  cmake_parse_arguments(T "XVFB;WM" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${T_NAME} PRIVATE
    VELKARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELKARO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_XVFB)
    set(wm_flag "")
    if(T_WM)
      set(wm_flag "--wm")
    endif()
    add_test(NAME ${T_LABEL}.${T_NAME}
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh ${wm_flag} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_LABEL}.${T_NAME} PROPERTIES LABELS "${T_LABEL};x11" TIMEOUT 300)
    if(VELKARO_TEST_SANITIZER_ENVIRONMENT)
      set_tests_properties(${T_LABEL}.${T_NAME} PROPERTIES ENVIRONMENT "${VELKARO_TEST_SANITIZER_ENVIRONMENT}")
    endif()
  else()
    gtest_discover_tests(${T_NAME}
      TEST_PREFIX "${T_LABEL}."
      PROPERTIES LABELS "${T_LABEL}" TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen
      DISCOVERY_TIMEOUT 60)
    if(VELKARO_TEST_SANITIZER_ENVIRONMENT)
      # gtest_discover_tests splits a list given in PROPERTIES, so the
      # environment of several variables is set by a file that CTest reads
      # after the discovered cases.
      set(environment "QT_QPA_PLATFORM=offscreen;${VELKARO_TEST_SANITIZER_ENVIRONMENT}")
      set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_environment.cmake)
      file(WRITE ${environment_file}
        "if(${T_NAME}_TESTS)\n"
        "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
        "endif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
    endif()
  endif()
endfunction()
