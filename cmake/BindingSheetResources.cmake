# The binding sheet's stylesheet and pictures (resources/css, resources/images)
# are copied into the program folder's configuration_resources/, where the
# programs and velkaro-replay name them. The SVG sources and their renderer
# stay in the source tree.
file(GLOB VELKARO_SHEET_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/images/*.png)
set(VELKARO_SHEET_RESOURCES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/configuration_resources)

set(VELKARO_SHEET_COPIES)
foreach(source IN LISTS VELKARO_SHEET_PICTURES ITEMS ${PROJECT_SOURCE_DIR}/resources/css/gamecfg.css)
  get_filename_component(folder ${source} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  get_filename_component(name ${source} NAME)
  set(target ${VELKARO_SHEET_RESOURCES}/${folder}/${name})
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND VELKARO_SHEET_COPIES ${target})
endforeach()
add_custom_target(binding_sheet_resources ALL DEPENDS ${VELKARO_SHEET_COPIES})
