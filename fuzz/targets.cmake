# Every fuzz target: fuzz/<name>.cpp, then the sources it needs beyond the
# host library (tools/host-sources.cmake). A new loader's target is one file
# there and one line here.
fuzz_target(common_palette)
fuzz_target(stage)
fuzz_target(anime_set)
fuzz_target(block_definition)
fuzz_target(chara_definition)
fuzz_target(item_definition)
fuzz_target(flow)
fuzz_target(boot_data)
fuzz_target(system_ini system/system_ini.cpp)
fuzz_target(midi system/midi_file.cpp)
fuzz_target(ogg vox/vorbis_decoder.c vox/vorbis_arena.cpp)
fuzz_target(system_data)
fuzz_target(database)
fuzz_target(world_map)
fuzz_target(game_progress)
fuzz_target(ranking)
fuzz_target(option_data)
fuzz_target(replay)
fuzz_target(window_data shell/window_data_record.cpp)
fuzz_target(wave system/wave_file.cpp)
fuzz_target(bmp gfx/bmp_header.cpp)
# The play targets: a stage file, or the common palette, read and played
# through the stage-play screen with the sample game around it (their shared
# sources are in fuzz_support, compiled once for both).
fuzz_target(play_stage)
fuzz_target(play_defs)
