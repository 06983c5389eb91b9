# Every source compiles on its own, as the fuzz build (clang, one object a
# source) compiles it: the unity build hides a source that leans on what an
# earlier file of its batch included, and gcc accepts C++20 leniencies
# (structured bindings captured by a lambda) that clang refuses in C++17.
#
# tavo_add_source_check(<target> DIRS <folder>...)
# finds the sources of every target defined below the folders and checks
# each one syntax only, with clang++ where it is installed (else the project's
# compiler), against its own target's include folders and definitions. A
# source whose first include is its own header then includes that header
# again, which checks its include guard; such a header is left out of the
# header check (HeaderCheck.cmake), as its source has just compiled it first.
# Syntax only, each source about as dear as a header of the header check; a
# source is checked again only when it or a file it reads changes.
function(tavo_source_check_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tavo_source_check_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The header a source includes first when it is its own (Foo.cpp -> Foo.h),
# relative to the source folder; empty otherwise.
function(tavo_source_own_header source out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
  if(NOT EXISTS ${header})
    return()
  endif()
  file(STRINGS ${source} first REGEX "^#include" LIMIT_COUNT 1)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${header})
  if(first MATCHES "^#include \"${relative}\"")
    set(${out} ${relative} PARENT_SCOPE)
  endif()
endfunction()

function(tavo_add_source_check target)
  cmake_parse_arguments(A "" "" "DIRS" ${ARGN})
  find_program(TAVO_CHECK_CXX NAMES clang++ clang++-16 clang++-15 clang++-14
               DOC "Compiler of the source check (clang++ where installed)")
  set(compiler ${TAVO_CHECK_CXX})
  if(NOT compiler)
    set(compiler ${CMAKE_CXX_COMPILER})
  endif()
  set(stamps)
  set(own_headers)
  set(autogen)
  set(checked)
  # The folders named need not be added themselves (src/ is not): take the
  # added folders at or below them.
  get_property(top_subdirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(targets)
  foreach(dir IN LISTS A_DIRS)
    foreach(sub IN LISTS top_subdirs)
      if(sub STREQUAL "${PROJECT_SOURCE_DIR}/${dir}" OR sub MATCHES "^${PROJECT_SOURCE_DIR}/${dir}/")
        tavo_source_check_targets(${sub} more)
        list(APPEND targets ${more})
      endif()
    endforeach()
  endforeach()
  foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(sources ${t} SOURCES)
      get_target_property(source_dir ${t} SOURCE_DIR)
      get_target_property(binary_dir ${t} BINARY_DIR)
      # /usr/include given as -I would come before the C++ library's own
      # wrappers of the C headers.
      set(includes "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include/?$>>")
      set(defines "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${t},COMPILE_DEFINITIONS>>")
      set(flags
        "$<$<BOOL:${includes}>:-I$<JOIN:${includes},$<SEMICOLON>-I>>"
        "$<$<BOOL:${defines}>:-D$<JOIN:${defines},$<SEMICOLON>-D>>")
      foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
          continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        # Only the sources we write: generated ones (in the build folder,
        # which may lie inside the source folder) are not ours to check.
        if(NOT source MATCHES "^${PROJECT_SOURCE_DIR}/" OR source MATCHES "^${CMAKE_BINARY_DIR}/")
          continue()
        endif()
        # A source several targets build (a shared driver) is checked once.
        if(source IN_LIST checked)
          continue()
        endif()
        list(APPEND checked ${source})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        set(stamp ${CMAKE_BINARY_DIR}/source_check/${relative}.ok)
        get_filename_component(stamp_dir ${stamp} DIRECTORY)
        file(MAKE_DIRECTORY ${stamp_dir})
        set(input ${source})
        # A source that includes its own moc output needs the target's moc run
        # first (the target made at generation, so named, not tested for).
        set(source_flags ${flags})
        file(STRINGS ${source} moc_include REGEX "^#include \"[^\"]+\\.moc\"" LIMIT_COUNT 1)
        if(moc_include)
          list(APPEND source_flags -I${binary_dir}/${t}_autogen/include)
          list(APPEND autogen ${t}_autogen)
        endif()
        tavo_source_own_header(${source} header)
        if(header)
          list(APPEND own_headers src/${header})
          set(input ${CMAKE_BINARY_DIR}/source_check/${relative})
          file(CONFIGURE OUTPUT ${input}
               CONTENT "#include \"${source}\"\n#include \"${PROJECT_SOURCE_DIR}/src/${header}\"\n")
        endif()
        add_custom_command(OUTPUT ${stamp}
          COMMAND ${compiler} -std=c++17 -fsyntax-only -fPIC ${source_flags}
                  -MD -MF ${stamp}.d -MT ${stamp} ${input}
          COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
          DEPENDS ${input} ${source}
          DEPFILE ${stamp}.d
          COMMENT "Source check ${relative}"
          COMMAND_EXPAND_LISTS VERBATIM)
        list(APPEND stamps ${stamp})
      endforeach()
  endforeach()
  add_custom_target(${target} DEPENDS ${stamps})
  if(autogen)
    list(REMOVE_DUPLICATES autogen)
    add_dependencies(${target} ${autogen})
  endif()
  set(TAVO_SOURCE_CHECKED_HEADERS ${own_headers} PARENT_SCOPE)
endfunction()
