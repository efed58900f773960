# Precompiled headers: the Qt and standard headers nearly every source reads are parsed once per
# build instead of once per source. GCC only: clang refuses a header built with other sanitizer
# or macro options, which the fuzzing build has.
option(KORVEL_PCH "Precompile the common headers" ON)

if(KORVEL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_library(korvel_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled/anchor.cpp)
  # Qt's headers, but only QtCore's module macro: GCC refuses a header made with a macro the
  # compile using it lacks, and most libraries use Core alone or Core and Gui.
  target_link_libraries(korvel_pch PRIVATE Qt6::Core)
  target_include_directories(korvel_pch SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(korvel_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/precompiled/product.h)
  set(KORVEL_PCH_TARGET korvel_pch)
  korvel_target_defaults(korvel_pch PCH NONE)
endif()
