# What of the game compiles without Win32: the record layer, the data files,
# the stage objects but their drawing, and the shell's portable services they
# stand on. The close request has no window to go to here: the native wiring
# leaves the machine's entry empty.
include(${CMAKE_CURRENT_LIST_DIR}/game-libraries.cmake)
game_portable_libraries()
# The shell and the system services are their portable headers alone here.
game_layer_library(system system HEADERS)
game_layer_library(shell shell HEADERS)
game_stage_library(PUBLIC game_shell game_system game_files game_records PRIVATE game_base)
# The native build's wiring (tools/native_wiring.h), which every native
# program that runs the stage calls first.
add_library(game_native STATIC ${CMAKE_SOURCE_DIR}/tools/native_wiring.cpp)
game_target_options(game_native)
game_include_folder(game_native PUBLIC tools)
target_link_libraries(game_native PUBLIC game_stage)
