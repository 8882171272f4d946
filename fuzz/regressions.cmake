# The native test build's share of the fuzz targets: every input a fuzzer
# ever crashed on is kept in tests/fuzz/<target>/ and replayed by a test.
# With the play targets' stage-play driver: a static library, so only the
# targets that call it link it.
add_library(fuzz_support STATIC ${CMAKE_SOURCE_DIR}/fuzz/fuzz_support.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/play_fuzz.cpp)
target_include_directories(fuzz_support PUBLIC ${CMAKE_SOURCE_DIR} /usr/include/stb)
target_link_libraries(fuzz_support PUBLIC game_native game_stage sample_lib sample_plays)
target_compile_options(fuzz_support PUBLIC ${GAME_BANNED_CALLS_ERROR})
# The third-party decoder converts out-of-range floats to int, shifts the
# end-of-packet value -1 left, offsets null pointers by zero and lets its
# sample scaling wrap on damaged files (defined results on x86 and, for the
# wrap, under -fwrapv as in the game; undefined in C): its memory errors are
# what the fuzzing is for.
set_source_files_properties(${CMAKE_SOURCE_DIR}/vox/vorbis_decoder.c PROPERTIES COMPILE_OPTIONS
  "-w;-fwrapv;-fno-sanitize=float-cast-overflow,pointer-overflow,shift-base,signed-integer-overflow")

# All the targets in one program, replay_inputs (fuzz/replay_inputs_main.cpp),
# linked once rather than once a target: each target's file has its two
# functions renamed after it, and the program picks them by the target's name.
set(fuzz_replay_sources)
set(fuzz_replay_targets)
set(fuzz_replay_list "")
function(fuzz_target name)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  set(fuzz_replay_targets ${fuzz_replay_targets} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp PARENT_SCOPE)
  set(fuzz_replay_sources ${fuzz_replay_sources} ${ARGN} PARENT_SCOPE)
  set(fuzz_replay_list "${fuzz_replay_list} FUZZ_TARGET(${name})" PARENT_SCOPE)
  add_test(NAME FuzzInputs.${name} COMMAND replay_inputs ${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
  set_tests_properties(FuzzInputs.${name} PROPERTIES TIMEOUT 120 LABELS host
    ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()

include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
list(REMOVE_DUPLICATES fuzz_replay_sources)
# The targets' files compiled as one unity batch (each file's two functions
# renamed by macros around its include), where the batch's rules let them
# share one (tools/unity_batches.py): 23 files took 30 s of processor time
# one by one under the sanitizers, 4 s together. Otherwise, and with
# GAME_UNITY_BUILD off, each file alone, its functions renamed by its own
# definitions. tools/check-unity.py holds the batch to the rules before
# each build.
set(fuzz_replay_batch ${CMAKE_BINARY_DIR}/fuzz/unity/replay_inputs/batch_0.cpp)
set(fuzz_replay_batched FALSE)
if(NOT DEFINED GAME_UNITY_BUILD OR GAME_UNITY_BUILD)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/unity_batches.py --renamed
      ${fuzz_replay_batch} FuzzOne FuzzSeeds -- ${fuzz_replay_targets}
    RESULT_VARIABLE batch_result OUTPUT_VARIABLE batch_faults)
  if(batch_result EQUAL 0)
    set(fuzz_replay_batched TRUE)
  else()
    message(STATUS "fuzz targets' replayer: the targets' files compiled one by one, as they cannot share a "
      "batch:\n${batch_faults}")
  endif()
endif()
if(fuzz_replay_batched)
  set_source_files_properties(${fuzz_replay_batch} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  list(APPEND fuzz_replay_sources ${fuzz_replay_batch})
else()
  # A batch left from a configure with the unity build on is no longer
  # compiled, and so no longer checked either.
  file(REMOVE ${fuzz_replay_batch})
  foreach(target_file ${fuzz_replay_targets})
    get_filename_component(name ${target_file} NAME_WE)
    set_source_files_properties(${target_file} PROPERTIES
      COMPILE_DEFINITIONS "FuzzOne=FuzzOne_${name};FuzzSeeds=FuzzSeeds_${name}")
  endforeach()
  list(APPEND fuzz_replay_sources ${fuzz_replay_targets})
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/fuzz/replay_inputs_main.cpp PROPERTIES
  COMPILE_DEFINITIONS "FUZZ_TARGETS=${fuzz_replay_list}")
add_executable(replay_inputs ${CMAKE_SOURCE_DIR}/fuzz/replay_inputs_main.cpp ${fuzz_replay_sources})
target_link_libraries(replay_inputs PRIVATE fuzz_support)
if(fuzz_replay_batched)
  add_dependencies(replay_inputs unity_check)
endif()
