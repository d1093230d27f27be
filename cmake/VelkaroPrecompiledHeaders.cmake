# velkaro_add_precompiled_headers(<name> HEADERS <headers...> LIBS <targets...>
#                                 [OPTIONS <compile options...>])
# An object library that only makes a precompiled header of the given
# headers, for other targets to reuse:
#   target_precompile_headers(<target> REUSE_FROM <name>)
# Only third-party headers belong in it: editing a header of ours would
# rebuild it and everything that reuses it. GCC refuses a precompiled header
# (warning "not used because ...") where the code model or a macro that its
# headers read differs from when it was made, and then reads all its headers
# as text, which is slower than having none. So a target that reuses it is
# compiled like it: with the same OPTIONS (and -fPIC, the default here),
# linking at least LIBS and no further Qt module whose macro these headers
# read.
function(velkaro_add_precompiled_headers name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/precompiled_headers.cpp)
  file(CONFIGURE OUTPUT ${source}
    CONTENT "// The translation unit of a precompiled header; it has no code of its own.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_compile_options(${name} PRIVATE ${P_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()
