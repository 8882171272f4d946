# Build options that change how long the build takes, not what the program does.
#
# GAME_DEBUG_INFO: "lines" (the default) compiles with -g1: function names and
# line numbers, what a crash's backtrace and a sanitizer's report show, for
# about a third less compile time than "full" (-g: variables and types too,
# for stepping through the program in a debugger).
set(GAME_DEBUG_INFO lines CACHE STRING "Debug information: lines (-g1) or full (-g)")
set_property(CACHE GAME_DEBUG_INFO PROPERTY STRINGS lines full)
if(GAME_DEBUG_INFO STREQUAL "lines")
  foreach(lang C CXX)
    foreach(config DEBUG RELWITHDEBINFO)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
endif()
