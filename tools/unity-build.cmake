# The unity build: a target's sources compiled a batch at a time, as one file
# that includes them, so that the headers they share (the standard library,
# Windows and DirectX, GoogleTest) are read once a batch rather than once a
# file: reading those headers is nearly all of a file's compile time.
# tools/unity_batches.py makes the batches (build/unity/<target>/) such that
# nothing one file keeps to itself reaches another of its batch; before each
# build tools/check-unity.py holds the batches to those rules against the
# sources as they are then (an edit since the configure may have broken one:
# configure again). GAME_UNITY_BUILD=OFF compiles file by file.
option(GAME_UNITY_BUILD "Compile each target's sources in batches" ON)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The project's root, whichever folder CMake was started on (the fuzz build
# starts on fuzz/): the sources batched are those under it.
get_filename_component(GAME_UNITY_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The targets of ours in the given folders and the folders below them.
function(game_unity_targets var)
  set(found)
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND found ${targets})
    foreach(sub ${subdirs})
      # GoogleTest's own folder is not ours.
      string(FIND "${sub}" "${GAME_UNITY_ROOT}/" ours)
      if(ours EQUAL 0)
        game_unity_targets(below ${sub})
        list(APPEND found ${below})
      endif()
    endforeach()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

function(game_unity_build)
  # The check before every build of a batched target, and of one that reads
  # precompiled headers (tools/precompiled-headers.cmake).
  add_custom_target(unity_check
    COMMAND ${Python3_EXECUTABLE} ${GAME_UNITY_ROOT}/tools/check-unity.py ${CMAKE_BINARY_DIR}
    COMMENT "Checking the unity build's batches and the precompiled headers against the sources" VERBATIM)
  if(NOT GAME_UNITY_BUILD)
    return()
  endif()
  set(manifests ${CMAKE_BINARY_DIR}/unity)
  file(MAKE_DIRECTORY ${manifests})
  file(GLOB old_manifests ${manifests}/*.sources)
  if(old_manifests)
    file(REMOVE ${old_manifests})
  endif()
  game_unity_targets(targets ${CMAKE_SOURCE_DIR})
  set(batched_targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(candidates)
    foreach(src ${sources})
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
      if(src MATCHES "^\\$<" OR NOT path MATCHES "\\.cpp$" OR NOT path MATCHES "^${GAME_UNITY_ROOT}/")
        continue()
      endif()
      # A file compiled with options of its own keeps them, alone; so does
      # one marked to stay out of batches.
      set(own)
      foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
          SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(value ${src} TARGET_DIRECTORY ${target} ${property})
        if(value)
          set(own TRUE)
        endif()
      endforeach()
      if(NOT own)
        list(APPEND candidates ${path})
      endif()
    endforeach()
    list(LENGTH candidates count)
    if(count GREATER 1)
      list(JOIN candidates "\n" text)
      file(WRITE ${manifests}/${target}.sources "${text}\n")
      list(APPEND batched_targets ${target})
    endif()
  endforeach()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${GAME_UNITY_ROOT}/tools/unity_batches.py ${manifests}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/unity_batches.py could not make the unity build's batches")
  endif()
  foreach(target ${batched_targets})
    include(${manifests}/${target}.cmake)
    if(NOT UNITY_BATCHES)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(kept)
    foreach(src ${sources})
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
      if(src MATCHES "^\\$<")
        list(APPEND kept ${src})   # another target's objects
      elseif(NOT path IN_LIST UNITY_BATCHED)
        list(APPEND kept ${path})
      endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${UNITY_BATCHES})
    # GCC takes a class of a file included by the batch, not of the file
    # compiled, for one a header defines: one derived from a class of the
    # file's unnamed namespace (a test's fixture) would be a class of a
    # header that every file including it defines anew. A batch's files are
    # no headers.
    set_source_files_properties(${UNITY_BATCHES} TARGET_DIRECTORY ${target}
      PROPERTIES COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    add_dependencies(${target} unity_check)
  endforeach()
endfunction()
