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

# The C library's and Windows' unchecked string calls stop the build wherever
# our code calls them: tools/banned_calls.h, read before every C++ source of
# ours (GAME_BANNED_CALLS_OPTION, among the options every target of ours and
# its users compile with), redeclares them deprecated, which -Werror makes an
# error. A target with precompiled headers, its own or another's that it
# reads (REUSE_FROM), reads it as the first header of those instead (a header
# read before them would keep the compiler from using them): list
# ${GAME_BANNED_CALLS} first in its target_precompile_headers.
set(GAME_BANNED_CALLS ${CMAKE_CURRENT_LIST_DIR}/banned_calls.h)
set(GAME_BANNED_CALLS_OPTION
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<BOOL:$<TARGET_PROPERTY:PRECOMPILE_HEADERS>>>,$<NOT:$<BOOL:$<TARGET_PROPERTY:PRECOMPILE_HEADERS_REUSE_FROM>>>>:-include${GAME_BANNED_CALLS}>")
# A target of ours built without -Werror (the sample's generator natively,
# the fuzz targets) still stops at a banned call: with this, of its options.
# tools/check-build-flags.py holds every build to both.
set(GAME_BANNED_CALLS_ERROR "$<$<COMPILE_LANGUAGE:CXX>:-Werror=deprecated-declarations>")
