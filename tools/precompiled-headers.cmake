# Precompiled headers for the Windows build: the system's headers (the
# standard library's, Windows' and DirectX's, GoogleTest's for the tests) are
# most of what a file or a batch reads, and each of the three sets below is
# compiled once, by a target of its own, and read by every target of ours
# that fits it (REUSE_FROM), instead of once per target or per file.
#
#   windows           the standard library, Windows, DirectX, DirectSound
#   tests_windows     the same and GoogleTest
#   tests_portable    GoogleTest
#
# The data layer's libraries read none: the few standard headers they
# include cost less to read than a set of all of them (measured).
#
# A target gets the Windows sets only where every one of its sources sees
# Windows' headers anyway (tools/unity_batches.py --windows says which):
# their macros (near, far, small, DELETE, LoadImage, ...) must not reach a
# file that does not include them. tools/check-unity.py holds every build to
# that before it compiles, and to no source that defines a macro before it
# includes a header of its set (the set was read before the macro); an
# object that cannot read its set (compiled with other options) fails the
# build (-Winvalid-pch, an error), and tools/check-build-flags.py holds each
# set to the options of the objects that read it. The banned calls
# (tools/banned_calls.h) come first in each set (tools/build-options.cmake).
# GAME_PRECOMPILED_HEADERS=OFF compiles without them.
option(GAME_PRECOMPILED_HEADERS "Read the system headers precompiled" ON)

set(GAME_PCH_STANDARD <algorithm> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <list> <map>
  <memory> <set> <string> <utility> <vector>)
# In the order the sources include them: <windows.h> before the others. Not
# <initguid.h>, which makes definitions of the identifiers after it.
set(GAME_PCH_WINDOWS <windows.h> <mmsystem.h> <dsound.h> <ddraw.h> <d3d9.h>)

function(game_pch_owner name)
  set(target pch_${name})
  add_library(${target} OBJECT ${GAME_SOURCE_ROOT}/tools/pch_owner.cpp)
  game_target_options(${target})
  target_precompile_headers(${target} PRIVATE ${GAME_BANNED_CALLS} ${ARGN})
  # Every reader waits for its set, and the set for the check of what it may
  # change (tools/check-unity.py, made by game_unity_build).
  add_dependencies(${target} unity_check)
endfunction()

# The targets of ours and which set each reads.
function(game_precompiled_headers)
  if(NOT GAME_PRECOMPILED_HEADERS)
    return()
  endif()
  game_unity_targets(targets ${CMAKE_SOURCE_DIR})
  # Every C++ source of ours of each target, for the Windows question.
  set(listing)
  set(candidates)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    # A target that reads its headers as text (tools/layout-check.cmake).
    get_target_property(no_pch ${target} DISABLE_PRECOMPILE_HEADERS)
    if(no_pch)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(cxx)
    set(c)
    foreach(src ${sources})
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
      if(path MATCHES "\\.cpp$" AND path MATCHES "^${CMAKE_SOURCE_DIR}/" AND NOT src MATCHES "^\\$<")
        string(APPEND listing "${target}\t${path}\n")
        set(cxx TRUE)
      elseif(path MATCHES "\\.c$")
        set(c TRUE)
      endif()
    endforeach()
    # The sets are C++; a target that compiles C too (the music library's
    # decoder) reads none.
    if(cxx AND NOT c)
      list(APPEND candidates ${target})
    endif()
  endforeach()
  set(listing_file ${CMAKE_BINARY_DIR}/pch-sources.txt)
  file(WRITE ${listing_file} "${listing}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/unity_batches.py --windows ${listing_file}
    OUTPUT_VARIABLE windows_targets RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "tools/unity_batches.py could not tell which targets see Windows")
  endif()
  string(REPLACE "\n" ";" windows_targets "${windows_targets}")

  game_pch_owner(windows ${GAME_PCH_WINDOWS} ${GAME_PCH_STANDARD})
  # The tests' sets where the tests are built (not for the program alone).
  if(TARGET GTest::gtest)
    game_pch_owner(tests_portable <gtest/gtest.h>)
    game_pch_owner(tests_windows ${GAME_PCH_WINDOWS} ${GAME_PCH_STANDARD} <gtest/gtest.h>)
    target_link_libraries(pch_tests_portable PRIVATE GTest::gtest)
    target_link_libraries(pch_tests_windows PRIVATE GTest::gtest)
  endif()

  foreach(target ${candidates})
    # The tests' programs and their helpers read GoogleTest's set; a program
    # of the tests' folder that does not use it (a floor program) the other.
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(options ${target} COMPILE_OPTIONS)
    # The sets are compiled with the game's options (its character sets
    # among them); a program of the tests' folder without them (the floor
    # program, the sound's warm-up) reads none.
    if(NOT "${options}" MATCHES "CP932" AND NOT "${links}" MATCHES "(^|;)(game_|test_|sample_lib|vox_core)")
      continue()
    endif()
    set(kind)
    foreach(lib GTest::gtest GTest::gtest_main test_support test_main)
      if(lib IN_LIST links)
        set(kind tests_)
      endif()
    endforeach()
    if(target IN_LIST windows_targets)
      string(APPEND kind windows)
    elseif(kind)
      string(APPEND kind portable)
    else()
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
  endforeach()
endfunction()
