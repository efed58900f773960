# Compiles through ccache where it is installed, so a second build of the same sources (another
# build folder, a fresh clone on the same machine) reuses the objects of the first.
option(KORVEL_CCACHE "Compile through ccache when it is installed" ON)

if(KORVEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KORVEL_CCACHE_PROGRAM ccache)
  if(KORVEL_CCACHE_PROGRAM)
    # Paths below the source folder are hashed relative to it and the working folder is left out
    # of the hash, so clones in other folders share entries. The sloppiness is what ccache needs
    # to cache compiles that use a precompiled header made moments before; the inode cache keeps
    # it from hashing that header's 200 MB again for every compile.
    set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=true
        CCACHE_INODECACHE=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${KORVEL_CCACHE_PROGRAM})
  endif()
endif()
