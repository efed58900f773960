# gold links the test programs in about 60 % of the CPU time GNU ld takes (each carries Qt and
# the libraries' debug information); used wherever the compiler can reach it.
option(KORVEL_GOLD "Link with gold when it is there" ON)

if(KORVEL_GOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold KORVEL_HAVE_GOLD)
  if(KORVEL_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
