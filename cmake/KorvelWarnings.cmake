# Every target of ours calls korvel_target_defaults() so warnings, sanitizers and the precompiled
# header stay uniform. PCH names the target whose precompiled header it reuses (the shared one of
# cmake/KorvelPrecompiled.cmake unless told otherwise), or NONE.
function(korvel_target_defaults target)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(KORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  set(_pch ${KORVEL_PCH_TARGET})
  if(ARG_PCH)
    set(_pch ${ARG_PCH})
  endif()
  if(_pch AND NOT _pch STREQUAL "NONE" AND KORVEL_PCH_TARGET AND NOT _pch STREQUAL target)
    target_precompile_headers(${target} REUSE_FROM ${_pch})
  endif()
endfunction()

if(KORVEL_SANITIZE)
  # -O1 and line tables only: the sanitized tree builds in CI time and its reports still name
  # file and line; the frame pointer keeps the fast unwinder's stacks whole.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# A library made of every source in the calling folder (one target per folder).
function(korvel_folder_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;PUBLIC_LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    # A folder still being filled: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_LIBS} ${ARG_LIBS})
    return()
  endif()
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_all})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
  korvel_target_defaults(${target})
endfunction()
