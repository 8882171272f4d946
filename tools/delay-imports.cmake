# The test programs load the system DLLs that only some of their tests use
# (Direct3D, DirectDraw, DirectSound, the common dialogs and controls, COM,
# the shell's; the windows, the drawing and the input method's) at the first
# call into each, not at their start: every test runs as a process of its
# own, and under Wine these DLLs and what they bring along doubled the start
# of each one (about a tenth of a second more of processor time, in a
# program of the stage's tests that runs none of them). The windows' and the
# drawing's too: every test of the stage, the records, the files, base/ and
# the music library, each in its process (few of them call either), took
# 68 s of the machine's processor time and 40 s of wall time on two cores
# with them loaded at the first call, against 111 s and 65 s with them
# loaded at every start. The calls and what they do are the same; the game
# itself (Game.exe) still loads them at its start.
#
# game_delay_imports(TARGETS...): those programs link the delay-load import
# libraries (tools/delay_imports.py, made from the toolchain's own) in place
# of the regular ones.
set(GAME_DELAY_LOADED d3dx9 d3d9 ddraw dsound winmm comdlg32 comctl32 shell32 shlwapi ole32 oleaut32 user32 gdi32 imm32)

function(game_delay_imports)
  set(dir ${CMAKE_BINARY_DIR}/delay-imports)
  list(TRANSFORM GAME_DELAY_LOADED REPLACE "^(.+)$" "${dir}/lib\\1.a" OUTPUT_VARIABLE made)
  if(NOT TARGET delay_imports)
    set(regular)
    foreach(lib ${GAME_DELAY_LOADED})
      find_library(GAME_IMPORT_LIBRARY_${lib} NAMES lib${lib}.a REQUIRED)
      list(APPEND regular ${GAME_IMPORT_LIBRARY_${lib}})
    endforeach()
    # The 32-bit import libraries name stdcall functions decorated
    # (_Direct3DCreate9@4); the DLLs export them bare.
    set(kill_at)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(kill_at --kill-at)
    endif()
    add_custom_command(OUTPUT ${made}
      COMMAND ${Python3_EXECUTABLE} ${GAME_SOURCE_ROOT}/tools/delay_imports.py ${kill_at} ${CMAKE_DLLTOOL}
        ${dir} ${regular}
      DEPENDS ${regular} ${GAME_SOURCE_ROOT}/tools/delay_imports.py
      COMMENT "Making the delay-load import libraries of the test programs" VERBATIM)
    add_custom_target(delay_imports DEPENDS ${made})
  endif()
  foreach(target ${ARGN})
    add_dependencies(${target} delay_imports)
    # Found before the toolchain's own libraries of the same names.
    target_link_directories(${target} BEFORE PRIVATE ${dir})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${made})
  endforeach()
endfunction()
