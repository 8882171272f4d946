# Each description of the fingerprints (cDescription<T>,
# tests/support/fingerprint.h) held to the members of its type as this
# build's compiler lays the type out: tests/support/layout_probe.cpp compiled
# with the types' full debug information, read by tools/layout_members.py
# into compile-time checks that tests/support/layout_check.cpp compiles. A
# member that a description leaves out stops the build, in every form the
# program is built in (the 32-bit program's too, where the tests cannot run).
# The two objects are linked into nothing.
#
# game_layout_check(LIBRARIES...): the libraries whose headers the
# descriptions read.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(game_layout_check)
  set(dir ${CMAKE_BINARY_DIR}/layout)
  add_library(layout_probe OBJECT ${GAME_SOURCE_ROOT}/tests/support/layout_probe.cpp)
  game_target_options(layout_probe)
  game_include_folder(layout_probe PRIVATE tests)
  target_link_libraries(layout_probe PRIVATE ${ARGN})
  # Every type the headers define, a class with a table of virtual functions
  # too (otherwise told only beside that table), with its members.
  target_compile_options(layout_probe PRIVATE -g -fno-eliminate-unused-debug-types -femit-class-debug-always)
  add_custom_command(OUTPUT ${dir}/layout_members.h
    COMMAND ${Python3_EXECUTABLE} ${GAME_SOURCE_ROOT}/tools/layout_members.py ${CMAKE_OBJDUMP}
      $<TARGET_OBJECTS:layout_probe> ${dir}/layout_members.h
    DEPENDS $<TARGET_OBJECTS:layout_probe> ${GAME_SOURCE_ROOT}/tools/layout_members.py
    COMMENT "Reading the described types' members from the debug information" VERBATIM)
  add_library(layout_check OBJECT ${GAME_SOURCE_ROOT}/tests/support/layout_check.cpp ${dir}/layout_members.h)
  game_target_options(layout_check)
  game_include_folder(layout_check PRIVATE tests)
  target_include_directories(layout_check PRIVATE ${dir})
  target_link_libraries(layout_check PRIVATE ${ARGN})
  # Both read the system's headers as text: the probe's debug information
  # is of another level than the precompiled sets'.
  set_target_properties(layout_probe layout_check PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
endfunction()
