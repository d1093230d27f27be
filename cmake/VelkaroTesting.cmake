# velkaro_add_test(NAME <exe> LABEL <label> SOURCES <files...> LIBS <targets...> [XVFB] [WM])
# Builds one GoogleTest program and registers it with CTest under the given
# label. Plain programs have each case registered on its own; XVFB programs run
# whole inside a private X server (scripts/with-xvfb.sh), with WM under a
# window manager on that server as well.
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
  else()
    gtest_discover_tests(${T_NAME}
      TEST_PREFIX "${T_LABEL}."
      PROPERTIES LABELS "${T_LABEL}" TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
