# Every header must compile on its own: the unity build would otherwise hide a
# header that leans on what an earlier file of its batch included.
#
# tavo_add_header_check(<target> DIRS <folder>... [EXCLUDE <regex>...]
#                       [SKIP <header>...] INCLUDES <folder>... LIBS <imported target>...)
# makes one small source per header below the folders, each including its
# header twice (the second include checks the include guard), and compiles them
# as an object library: in parallel, and again only when a header they read
# changes. SKIP names headers (relative to the top folder) that the source
# check already compiles first and twice. The sources see the include folders, the outside libraries' headers
# and no precompiled header, so nothing but the header itself. The program's
# own libraries are not linked: the check waits for none of them.
# Every header parses its Qt and standard headers afresh, a few seconds each,
# so the target is left out of the default build: scripts/test.sh (CI) builds
# it, and anyone may on request.
function(tavo_add_header_check target)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;SKIP;INCLUDES;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    foreach(header IN LISTS headers)
      set(skip FALSE)
      if(header IN_LIST A_SKIP)
        set(skip TRUE)
      endif()
      foreach(pattern IN LISTS A_EXCLUDE)
        if(header MATCHES "${pattern}")
          set(skip TRUE)
        endif()
      endforeach()
      if(skip)
        continue()
      endif()
      set(source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
      # Written only when its text changes, so a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${source}
           CONTENT "#include \"${PROJECT_SOURCE_DIR}/${header}\"\n#include \"${PROJECT_SOURCE_DIR}/${header}\"\n")
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  # Sources of headers since removed would only mislead.
  file(GLOB_RECURSE stale ${CMAKE_BINARY_DIR}/header_check/*.h.cpp)
  list(REMOVE_ITEM stale ${sources})
  if(stale)
    file(REMOVE ${stale})
  endif()
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${target} PRIVATE ${A_INCLUDES})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF DISABLE_PRECOMPILE_HEADERS ON)
endfunction()
