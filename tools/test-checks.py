#!/usr/bin/env python3
"""Tests the source checks themselves: each fault is planted in a scratch
copy of the tree, and the check that guards against it must fail there and
name it; the tree as it is must pass them all. Then a call of every banned
string function is compiled, with the native compiler and the Windows ones,
behind tools/banned_calls.h: each call must stop the compiler, and the same
includes without the calls must compile clean; and a bare number where the
code takes a name (a surface slot, a side, a facing, a command parameter)
must stop the Windows compiler where the name compiles; and a fact kept in
one place (a System.ini key, the owner of the Direct3D device) added to or
reached in one place only must stop it where the sound change compiles, and
so must a kind added to its list without its rows and cases, or a row or
case left out (one source compiled alone); and a member left out of a
fingerprint's description must stop the check of the descriptions in both
Windows forms.

  python3 tools/test-checks.py      # from anywhere; exit 1 on a failure
  python3 tools/test-checks.py --parts native    # only the parts that need
      no Windows compiler (Python, g++, CMake, Ninja, clang-format)
  python3 tools/test-checks.py --parts windows   # only the others
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True  # no cache beside the tools
import layer_list  # noqa: E402
from layer_list import LAYERS, ROOT, layer_of  # noqa: E402

# The cores this run may use (not all of the machine's, under taskset): more
# compilers at once than cores only share them.
CORES = len(os.sched_getaffinity(0)) if hasattr(os, 'sched_getaffinity') else os.cpu_count() or 1

# The parts of this test run at once (main), and every process they start,
# here or in the modules they use, waits for one of CORES slots: each part
# alone leaves cores idle (a few compiles, or one check after another), all
# of them together fill the cores without more compilers than cores.
PROCESS_SLOTS = threading.BoundedSemaphore(CORES)
_run_process = subprocess.run


def run_in_slot(*args, **kwargs):
    with PROCESS_SLOTS:
        return _run_process(*args, **kwargs)


subprocess.run = run_in_slot
SAY_LOCK = threading.Lock()


def say(line):
    """A line of the output, whole: the parts print from threads of their own."""
    with SAY_LOCK:
        print(line, flush=True)

CHECKS = ('check-layers.py', 'check-definitions.py', 'check-unsafe-calls.py', 'check-test-globals.py',
          'check-named-values.py')
# The checks that read every folder of sources, and so fail on one in no layer.
FOLDER_CHECKS = ('check-layers.py', 'check-definitions.py', 'check-unsafe-calls.py', 'check-named-values.py')


def scratch_copy(into):
    """The sources of the tree (not the builds nor the version control)
    and its format settings. Each file is a second link to the tree's own
    where the file system allows (a tenth of the time of a copy, and a run
    makes some seventy of them): write into a scratch copy only with
    write_file, which puts a file of its own in the link's place."""
    def ignore(folder, names):
        if os.path.normpath(folder) == ROOT:
            return [n for n in names if n.startswith(layer_list.NOT_SOURCES) or n.startswith('.')
                    and n != '.clang-format']
        return [n for n in names if n == '__pycache__']

    def link(source, target):
        try:
            os.link(source, target)
        except OSError:  # another file system, or one without links
            shutil.copy2(source, target)
    shutil.copytree(ROOT, into, ignore=ignore, symlinks=True, copy_function=link)


def write_file(path, text, append=False):
    """Writes a file of a scratch copy (or appends to it): a new file in
    the place of the one there, which may be a link to the tree's own."""
    old = ''
    if os.path.lexists(path):
        if append:
            with open(path, encoding='utf-8') as f:
                old = f.read()
        os.remove(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(old + text)


def run_check(root, check):
    script, *args = check.split()
    done = subprocess.run([sys.executable, os.path.join(root, 'tools', script), *args], capture_output=True, text=True,
                          cwd=root)
    return done.returncode, done.stdout + done.stderr


def a_header_of(layer):
    """A header of a layer's own (not of a layer below its folder)."""
    for folder, dirs, files in os.walk(os.path.join(ROOT, layer)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), ROOT).replace(os.sep, '/')
            if name.endswith('.h') and layer_of(path) == layer:
                return path
    return None


def a_folder_of(layer):
    """A folder of a layer's own to plant a file in: its folder, or its
    first subfolder that is no layer of its own (stage/objects)."""
    if any(f.endswith(('.cpp', '.h')) for f in os.listdir(os.path.join(ROOT, layer))):
        return layer
    for name in sorted(os.listdir(os.path.join(ROOT, layer))):
        if os.path.isdir(os.path.join(ROOT, layer, name)) and layer_of(f'{layer}/{name}') == layer:
            return f'{layer}/{name}'
    return layer


def upward_includes():
    """For each layer, a file that includes a header of a layer it may not
    reach, the nearest such: {planted path: text}."""
    planted = {}
    for layer in sorted(LAYERS):
        allowed = layer_list.reach(layer) | {layer}
        # A layer right above it; for a top layer, the nearest it may not
        # include (the one with the fewest below it).
        above = sorted(o for o in LAYERS if layer in LAYERS[o]) or sorted(
            (o for o in LAYERS if o not in allowed), key=lambda o: (len(layer_list.reach(o)), o))
        above = next((a_header_of(other) for other in above if a_header_of(other)), None)
        if above:
            planted[f'{a_folder_of(layer)}/planted_upward.cpp'] = f'#include "{above}"\n'
    return planted


def banned_calls():
    """A call of an unchecked string function in each layer and each free
    folder."""
    text = '#include <cstring>\nvoid PlantedCopy(char* to) { strcpy(to, "x"); }\n'
    folders = [a_folder_of(layer) for layer in sorted(LAYERS)] + list(layer_list.FREE)
    return {f'{folder}/planted_call.cpp': text for folder in folders}


# Each case: what it plants (path: text, appended to a file that exists),
# the checks that must fail, and what each must print (a regular
# expression per planted file, or the lines given).
def cases():
    upward = upward_includes()
    calls = banned_calls()
    return [
        ('the tree as it is', {}, {}),
        ('an include of a layer above, in each layer', upward,
         {'check-layers.py': [re.escape(p) + r':\d+: layer \S+ may not include' for p in upward]}),
        ('an include cycle between two folders of the tests',
         {'tests/support/planted_cycle.h': '#pragma once\n#include "tests/gfx/gfx_support.h"\n'},
         {'check-layers.py': [r'include cycle between the folders .*tests/gfx, tests/support']}),
        ('an include cycle between subfolders of the stage',
         {'stage/objects/planted_cycle.h': '#pragma once\n#include "' + a_header_of_folder('stage/script') + '"\n'},
         {'check-layers.py': [r'include cycle between the subfolders .*stage/objects.*stage/script',
                              r'stage/objects/planted_cycle\.h:2: stage/objects may not include']}),
        ('the stage reaching the graphics through a header of the shell',
         {'shell/planted_view.h': '#pragma once\n#include "' + a_header_of('gfx') + '"\n',
          'stage/scene/planted_chain.cpp': '#include "shell/planted_view.h"\n'},
         {'check-layers.py': [r'stage/scene/planted_chain\.cpp:1: layer stage may not reach "gfx/\S+" \(barred: gfx\): '
                              r'"shell/planted_view\.h" includes "gfx/']}),
        ('the sample game\'s generator including the stage',
         {'tools/sample/planted_stage.cpp': '#include "' + a_header_of_folder('stage/objects') + '"\n'},
         {'check-layers.py': [r'tools/sample/planted_stage\.cpp:1: layer tools/sample may not include']}),
        ('an unchecked string call in each layer and free folder', calls,
         {'check-unsafe-calls.py': [re.escape(p) + r':2: strcpy: use' for p in calls]}),
        ('a library of the build linking a layer above it, and one for a folder in no layer',
         {'tools/game-libraries.cmake': 'game_layer_library(planted records PUBLIC game_files)\n'
                                        'game_layer_library(unlisted unlisted)\n'},
         {'check-layers.py': [r'tools/game-libraries\.cmake:\d+: game_planted \(records\) links game_files \(files\)',
                              r'tools/game-libraries\.cmake:\d+: game_unlisted builds unlisted/, which is in no layer']}),
        ('the stage reaching the game data and its host past its world',
         {'stage/scene/planted_reach.cpp': 'int Planted() { return GameData.StageData.m_nWidth + StageHost().KeyDown(1); }\n'},
         {'count-stage-reaches.py --check': [r'stage/scene reaches GameData \d+ times, more than its ceiling',
                                             r'stage/scene reaches StageHost\(\) \d+ times, more than its ceiling']}),
        ('the stage reaching the game data by its global scope, by a reference of another name, and from a new folder',
         {'stage/hits/planted_scope.cpp': 'int Planted() { return ::GameData.StageData.m_nWidth; }\n',
          'stage/script/planted_alias.cpp': 'int Planted() { cGameData& data = GameData; return data.StageData.m_nWidth; }\n',
          'stage/planted/planted_reach.cpp': 'int Planted() { return GameData.StageData.m_nWidth; }\n'},
         {'count-stage-reaches.py --check': [r'stage/hits reaches GameData 1 times, more than its ceiling',
                                             r'stage/script reaches GameData \d+ times, more than its ceiling',
                                             r'stage/planted reaches GameData 1 times, more than its ceiling']}),
        ('a drawing function of the portable stage defined in the drawing layer, and a function declared by hand',
         {'stage/objects/planted_draw.h': '#pragma once\nvoid PlantedDraw();\n',
          'stage/draw/planted_draw.cpp': 'void PlantedDraw() {}\n',
          'stage/scene/planted_hand.cpp': 'int PlantedElsewhere();\nint PlantedUse() { return PlantedElsewhere(); }\n'},
         {'check-definitions.py': [r'stage/draw/planted_draw\.cpp:1: PlantedDraw is declared in '
                                   r'stage/objects/planted_draw\.h:2: define it in stage/objects/',
                                   r'stage/scene/planted_hand\.cpp:1: PlantedElsewhere is declared by hand']}),
        ('a folder of sources in no layer', {'newpart/planted.cpp': 'int Planted() { return 0; }\n'},
         {check: [r'newpart/: holds sources but is in no layer'] for check in FOLDER_CHECKS}),
        ('a folder of sources whose name only starts like a build\'s',
         {'builder/planted.cpp': 'int Planted() { return 0; }\n'},
         {check: [r'builder/: holds sources but is in no layer'] for check in FOLDER_CHECKS}),
    ] + (suffix_cases() + build_file_cases() + test_global_cases() + build_flag_cases() + hold_cases()
         + named_value_cases() + closed_cases() + other_name_cases())


def named_value_cases():
    """A value given a second definition in another file: an enumerator, a
    named constant, and one of a multi-name line in a header."""
    return [
        ('an enumerator and named constants defined again in other files',
         {'scenes/planted_slot.cpp': 'namespace {\nenum { SURFACE_ACCESSORY = 49 };\n}\n',
          'stage/draw/planted_cell.cpp': 'namespace {\nconstexpr int CELL_SIZE = 32;\n}\n',
          'stage/objects/planted_view.h': '#pragma once\nconstexpr int PLANTED_W = 1, VIEW_H = 480;\n'},
         {'check-named-values.py': [r'SURFACE_ACCESSORY = 49 is defined in 2 files \(gfx/surface_tables\.h:\d+, '
                                    r'scenes/planted_slot\.cpp:2\)',
                                    r'CELL_SIZE = 32 is defined in 2 files \(stage/draw/planted_cell\.cpp:2, ',
                                    r'VIEW_H = 480 is defined in 2 files .*stage/objects/planted_view\.h:2']}),
        ('a second name for a slot of a list, as a constant and as a macro',
         {'scenes/world_map_menu_scene.cpp': 'namespace {\nconstexpr int ACCESSORY_SHEET = 49;\n}\n',
          'scenes/title_scene.cpp': '#define ACCESSORY_SHEET_NUMBER 49\n'},
         {'check-named-values.py': [r'scenes/world_map_menu_scene\.cpp:\d+: ACCESSORY_SHEET = 49 is a second name for '
                                    r'SURFACE_ACCESSORY \(gfx/surface_tables\.h\)',
                                    r'scenes/title_scene\.cpp:\d+: ACCESSORY_SHEET_NUMBER = 49 is a second name for '
                                    r'SURFACE_ACCESSORY']}),
        ('one name with two values in two files',
         {'scenes/option_scene.cpp': 'namespace {\nconstexpr int BOARD_X = 180;\n}\n'},
         {'check-named-values.py': [r'BOARD_X has 2 values in 2 files \(180 at scenes/option_scene\.cpp:\d+, '
                                    r'184 at scenes/sub_loops\.cpp:\d+\)']}),
    ]


# A bare number where the game's code takes a name: the compiler refuses it
# (the types of gfx/surface_tables.h, stage/objects/stage_object.h,
# records/command_data.h), and the same line with the name compiles. Each is
# (what, includes, the line with the name, the line with the number).
NAMED_VALUE_PROBES = (
    ('a fixed surface by a bare slot', ['gfx/surface_tables.h'],
     'DDSURFACEDATA* s = &SurfaceTables.Surface[SURFACE_ACCESSORY];',
     'DDSURFACEDATA* s = &SurfaceTables.Surface[49];'),
    ('a side compared with a bare number', ['stage/objects/stage_object.h'],
     'bool b = cStageObject().m_nSide == Side::Player;', 'bool b = cStageObject().m_nSide == 0;'),
    ('a facing set to a bare number', ['stage/objects/stage_object.h'],
     'cStageObject o; o.m_nFacing = Facing::Right;', 'cStageObject o; o.m_nFacing = 1;'),
    ('a command parameter by a bare index', ['records/command_data.h'],
     'int v = cFlowCommand<FLOWCMD_STATUS_OP>(nullptr).Param(STATUSPARAM_OPERATION);',
     'int v = cFlowCommand<FLOWCMD_STATUS_OP>(nullptr).Param(5);'),
    ('a command parameter by another command\'s name', ['records/command_data.h'],
     'int v = cFlowCommand<FLOWCMD_STATUS_OP>(nullptr).Param(STATUSPARAM_OPERATION);',
     'int v = cFlowCommand<FLOWCMD_STATUS_OP>(nullptr).Param(CLEARPARAM_MAP_X);'),
    ('a command parameter read from a command of no kind', ['records/command_data.h'],
     'int v = cItemCommand<ITEMCMD_CHANGE_FLOW>(nullptr).Param(CHANGEFLOWPARAM_ID);',
     'int v = cCommandData().Param(CHANGEFLOWPARAM_ID);'),
    ('the every-counter in a bare mode', ['base/every_counter.h'],
     'int v = cEveryCounter().Step(EveryMode::Count, 60);', 'int v = cEveryCounter().Step(1, 60);'),
)


def run_named_value_probes():
    """The failures of the named-value probes, with the Windows compiler the
    game is built with: the named line must compile and the bare one not.
    The probes of the same includes are compiled together, each line in a
    function of its own on a line of its own: the named lines in one source,
    which must compile clean, the bare ones in another, where the compiler
    must give an error on each bare line (it goes on past an error in one
    function to the next)."""
    compiler = next((c for c, windows in reversed(COMPILERS) if windows and shutil.which(c)), None)
    if compiler is None:
        return ['no Windows compiler for the named-value probes (bash tools/setup.sh)']
    groups = {}
    for probe in NAMED_VALUE_PROBES:
        groups.setdefault(tuple(probe[1]), []).append(probe)
    from concurrent.futures import ThreadPoolExecutor
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as folder:

        def compile_lines(includes, lines, name):
            """The compile of the lines (in a source of that name), the
            source, and the line of it each is on."""
            text = ''.join(f'#include "{h}"\n' for h in includes)
            at = []
            for n, line in enumerate(lines):
                at.append(text.count('\n') + 1)
                text += f'void Probe{n}() {{ {line} (void)0; }}\n'
            source = os.path.join(folder, name)
            with open(source, 'w', encoding='utf-8') as f:
                f.write(text)
            done = subprocess.run([compiler, '-std=c++20', '-fsyntax-only', '-DWIN32_LEAN_AND_MEAN', '-DNOMINMAX',
                                   '-Wno-unused-variable', '-I', ROOT, source], capture_output=True, text=True)
            return done, source, at

        jobs = [(includes, [p[k] for p in probes], f'{form}_{g}.cpp')
                for g, (includes, probes) in enumerate(groups.items()) for k, form in ((2, 'named'), (3, 'bare'))]
        with ThreadPoolExecutor(max_workers=CORES) as pool:
            results = iter(pool.map(lambda job: compile_lines(*job), jobs))
        for probes in groups.values():
            (named, named_source, at), (bare, bare_source, _) = next(results), next(results)
            # A named line that does not compile, where the errors tell which.
            unnamed = [n for n in at if re.search(rf'(?m)^{re.escape(named_source)}:{n}:', named.stderr)] or at
            for (what, _, _, line), n in zip(probes, at):
                if named.returncode != 0 and n in unnamed:
                    failures.append(f'named-value probe, {what}: the line with the name does not compile:\n'
                                    + named.stderr[-2000:])
                elif bare.returncode == 0 or not re.search(rf'(?m)^{re.escape(bare_source)}:{n}:\d+: error:',
                                                           bare.stderr):
                    failures.append(f'named-value probe, {what}: the compiler let the bare number through: {line}')
                else:
                    say(f'test-checks: {what}: refused by the compiler')
    return failures


# A fact kept in one place, and a newcomer's change that adds to it in one
# place only: the compiler refuses the half-done change in every source that
# reads the fact, where the sound form compiles. Each is (what, the file
# planted or changed, its sound text (None: the file as it is), its planted
# text (a function of the sound one), the sources compiled, what the compiler
# must say). A System.ini key is a position, a row of IniKeys and a field of
# SYSTEMINI (files/system_ini_keys.h), read by the game's settings and the
# reader alike; the Direct3D device is reached only through its owner, which
# flushes the draw queue first (gfx/direct3d_device.h).
INI_KEYS = 'files/system_ini_keys.h'
INI_READERS = ['system/system_ini.cpp', 'files/system_defaults.cpp']
GFX_CALL = '#include "gfx/display.h"\nvoid PlantedDraw() {{ {}->SetRenderState(D3DRS_ZENABLE, FALSE); }}\n'
ONE_PLACE_PROBES = (
    ('a System.ini key given its position and no row', INI_KEYS, None,
     lambda t: t.replace('    INI_OPTION_COUNT\n', '    INI_PLANTED,\n    INI_OPTION_COUNT\n'), INI_READERS,
     r'each System\.ini key needs its row'),
    ('a System.ini key given its row and no field', INI_KEYS, None,
     lambda t: t.replace('    INI_OPTION_COUNT\n', '    INI_PLANTED,\n    INI_OPTION_COUNT\n').replace(
         '    {"English",', '    {"Planted", &SYSTEMINI::Planted, 3},\n    {"English",'), INI_READERS,
     r"[‘']Planted[’'] is not a member of [‘']SYSTEMINI"),
    ('a System.ini field given no key', INI_KEYS, None,
     lambda t: t.replace('    int English = 0;\n', '    int English = 0;\n    int Planted = 0;\n'), INI_READERS,
     r'each field of SYSTEMINI needs its key'),
    ('a raw device call in a new graphics file', 'gfx/planted_draw.cpp', GFX_CALL.format('Display.Device.Use()'),
     lambda t: GFX_CALL.format('Display.lpDevice'), ['gfx/planted_draw.cpp'], r"has no member named [‘']lpDevice"),
    ('the device\'s own pointer in a new graphics file', 'gfx/planted_draw.cpp', GFX_CALL.format('Display.Device.Use()'),
     lambda t: GFX_CALL.format('Display.Device.m_lpDevice'), ['gfx/planted_draw.cpp'], r'is private'),
)


def run_one_place_probes():
    """The failures of the one-place probes, with the Windows compiler the
    game is built with, in a scratch copy of the tree. A source is compiled
    in its sound form once, however many probes start from that form (the
    System.ini probes all start from the file as it is)."""
    from concurrent.futures import ThreadPoolExecutor
    compiler = next((c for c, windows in reversed(COMPILERS) if windows and shutil.which(c)), None)
    if compiler is None:
        return ['no Windows compiler for the one-place probes (bash tools/setup.sh)']

    failures = []
    sound_compiled = {}  # (file, its sound text, source) -> (exit code, errors)
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch, \
            ThreadPoolExecutor(max_workers=CORES) as pool:
        root = os.path.join(scratch, 'tree')
        scratch_copy(root)

        # Each source as the kind-list probes compile it: alone, with the
        # house's warnings as errors.
        def compile_all(sources):
            done = list(pool.map(lambda source: compile_alone(compiler, root, source), sources))
            return {source: (d.returncode, d.stderr) for source, d in zip(sources, done)}

        for what, path, sound, planted, sources, said_pattern in ONE_PLACE_PROBES:
            full = os.path.join(root, path)
            before = None
            if os.path.exists(full):
                with open(full, encoding='utf-8') as f:
                    before = f.read()
            sound_text = before if sound is None else sound
            try:
                for text, must_compile in ((sound_text, True), (planted(sound_text), False)):
                    if text == sound_text and not must_compile:
                        failures.append(f'one-place probe, {what}: the planting changed nothing')
                        break
                    write_file(full, text)
                    if must_compile:
                        keys = {source: (path, text, source) for source in sources}
                        todo = [source for source in sources if keys[source] not in sound_compiled]
                        for source, result in compile_all(todo).items():
                            sound_compiled[keys[source]] = result
                        outputs = {source: sound_compiled[keys[source]] for source in sources}
                    else:
                        outputs = compile_all(sources)
                    for source, (code, errors) in outputs.items():
                        if must_compile and code != 0:
                            failures.append(f'one-place probe, {what}: {source} does not compile as it is:\n'
                                            + errors[-2000:])
                        elif not must_compile and (code == 0 or not re.search(said_pattern, errors)):
                            failures.append(f'one-place probe, {what}: {source} '
                                            + ('compiled' if code == 0 else f'did not say {said_pattern}:\n'
                                               + errors[-2000:]))
            finally:
                if before is None:
                    os.remove(full)
                else:
                    write_file(full, before)
            if not any(f.startswith(f'one-place probe, {what}:') for f in failures):
                say(f'test-checks: {what}: refused by the compiler')
    return failures


# A kind added to its list as a newcomer adds it, found by a search for its
# neighbours' names, and rows or cases left out: planted in a scratch copy of
# the tree, each must stop the Windows compiler on each source named (one
# source compiled alone, with the house's warnings as errors), saying what
# is given: words only the planted fault brings (the build compiles the same
# sources clean as they are). Each is (what, {file: (text there, its planted
# form)}, {source: what the compiler says}).
KIND_LIST_PROBES = (
    ('a command kind added to the kinds without its parameter list',
     {'records/command_labels.h': ('    FLOWCMD_RUN_CODE,\n', '    FLOWCMD_RUN_CODE,\n    FLOWCMD_PLANTED,\n')},
     {'records/command_labels.cpp': r'incomplete type .FlowCmdParams<37>',
      'stage/script/flow_commands.cpp': r'one row for each kind of its list',
      'stage/script/item_commands.cpp': r'one row for each kind of its list'}),
    ('a command kind added with its parameter list but neither its name nor its rows',
     {'records/command_labels.h': ('    FLOWCMD_RUN_CODE,\n', '    FLOWCMD_RUN_CODE,\n    FLOWCMD_PLANTED,\n'),
      'records/command_params.h': ('// The list of each item command kind',
                                   'template <> struct FlowCmdParams<FLOWCMD_PLANTED> : ParamList<NoParam, NOPARAM_COUNT> {};\n'
                                   '// The list of each item command kind')},
     {'records/command_labels.cpp': r'one row for each kind of its list',
      'stage/script/flow_commands.cpp': r'one row for each kind of its list'}),
    ('two rows of the command table exchanged',
     {'stage/script/flow_commands.cpp': ('    BODY_ROW<CmdWarp>,\n    BODY_ROW<CmdSetTarget>,\n',
                                         '    BODY_ROW<CmdSetTarget>,\n    BODY_ROW<CmdWarp>,\n')},
     {'stage/script/flow_commands.cpp': r"a row out of its kind's place"}),
    ('a screen-effect kind added to the kinds',
     {'records/effect_vocabulary.h': ('    SCREFFECT_MOSAIC = 13,\n', '    SCREFFECT_MOSAIC = 13,\n    SCREFFECT_PLANTED = 14,\n')},
     {'records/effect_vocabulary.cpp': r'one row for each kind of its list',
      'stage/scene/screen_effect.cpp': r'one row for each kind of its list',
      'stage/objects/effect_run.cpp': r"enumeration value .SCREFFECT_PLANTED. not handled in switch",
      'stage/draw/play_screen_draw.cpp': r"enumeration value .SCREFFECT_PLANTED. not handled in switch"}),
    ('a character-effect kind added to the kinds',
     {'records/effect_vocabulary.h': ('    CHARAEFFECT_BLUR = 16,\n', '    CHARAEFFECT_BLUR = 16,\n    CHARAEFFECT_PLANTED = 17,\n')},
     {'records/effect_vocabulary.cpp': r'one row for each kind of its list',
      'stage/draw/chara_draw.cpp': r'one row for each kind of its list',
      'stage/objects/effect_run.cpp': r"enumeration value .CHARAEFFECT_PLANTED. not handled in switch",
      'stage/objects/chara_frames.cpp': r"enumeration value .CHARAEFFECT_PLANTED. not handled in switch"}),
    ('a shot motion and a shot arrangement added to their kinds',
     {'stage/objects/shot.h': ('    SHOTMOTION_FALL,\n', '    SHOTMOTION_FALL,\n    SHOTMOTION_PLANTED,\n'),
      'stage/script/shot_fire.h': ('    SHOTARRANGE_SURROUND,\n', '    SHOTARRANGE_SURROUND,\n    SHOTARRANGE_PLANTED,\n')},
     {'stage/objects/shot.cpp': r'one row for each kind of its list',
      'stage/script/shot_fire.cpp': r'one row for each kind of its list'}),
    ('a row left out of the screen-effect handlers and of the shot motions, a case out of the screen-effect drawing',
     {'stage/scene/screen_effect.cpp': ('    {SCREFFECT_MOSAIC, ScrEffectMosaic},\n', ''),
      'stage/objects/shot.cpp': ('    {"落下", {kTurnAt, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, &cShot::MotionFall},\n', ''),
      'stage/draw/play_screen_draw.cpp': (
          '    case SCREFFECT_MOSAIC: DDMosaic(back, 0, 0, SCREEN_W, SCREEN_H, std::max(1, v), work, 0, 0, 0); break;\n', '')},
     {'stage/scene/screen_effect.cpp': r'one row for each kind of its list',
      'stage/objects/shot.cpp': r'one row for each kind of its list',
      'stage/draw/play_screen_draw.cpp': r"enumeration value .SCREFFECT_MOSAIC. not handled in switch"}),
)


def compile_alone(compiler, tree, source):
    """One source of a tree compiled alone, with the house's warnings as
    errors: the finished run."""
    return subprocess.run([compiler, '-std=c++20', '-fsyntax-only', '-Wall', '-Wextra', '-Wno-unused-parameter',
                           '-Werror', '-DWIN32_LEAN_AND_MEAN', '-DNOMINMAX', '-D_WIN32_WINNT=0x0501',
                           '-DDIRECTINPUT_VERSION=0x0800', '-I', tree, os.path.join(tree, source)],
                          capture_output=True, text=True)


def run_kind_list_probes():
    """The failures of the kind-list probes: each planted fault must stop the
    compiler on each source it names, for that fault."""
    from concurrent.futures import ThreadPoolExecutor
    compiler = next((c for c, windows in reversed(COMPILERS) if windows and shutil.which(c)), None)
    if compiler is None:
        return ['no Windows compiler for the kind-list probes (bash tools/setup.sh)']
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        jobs = []
        for n, (what, plants, expected) in enumerate(KIND_LIST_PROBES):
            tree = os.path.join(scratch, str(n))
            scratch_copy(tree)
            for path, (text, planted) in plants.items():
                with open(os.path.join(tree, path), encoding='utf-8') as f:
                    old = f.read()
                if text not in old:
                    failures.append(f'kind-list probe, {what}: {path} no longer holds the text it plants at: {text!r}')
                write_file(os.path.join(tree, path), old.replace(text, planted, 1))
            jobs += [(what, tree, source, pattern) for source, pattern in expected.items()]
        with ThreadPoolExecutor(max_workers=CORES) as pool:
            results = list(pool.map(lambda j: compile_alone(compiler, j[1], j[2]), jobs))
        verdicts = {}
        for (what, _, source, pattern), done in zip(jobs, results):
            if done.returncode == 0:
                failures.append(f'kind-list probe, {what}: {source} compiled')
                verdicts[what] = False
            elif not re.search(pattern, done.stderr):
                failures.append(f'kind-list probe, {what}: {source} did not say {pattern}:\n' + done.stderr[-2000:])
                verdicts[what] = False
            else:
                verdicts.setdefault(what, True)
        for what, _, _ in KIND_LIST_PROBES:
            say(f'test-checks: {what}: ' + ('refused by the compiler' if verdicts.get(what) else 'WRONG'))
    return failures


def closed_cases():
    """Faults that once passed because a check knew a list of spellings or
    read a setting it was handed: calls of the banned families the list
    missed, and a folder given a format of its own."""
    siblings = {'_itow': '1, w, 10', '_ultow': '1UL, w, 10', '_ui64toa': '1ULL, s, 10', '_wtol': 'w',
                '_splitpath': '"a", s, s, s, s', '_mbsncpy': 'u, u, 2', '_gcvt': '1.0, 4, s', 'wcstok': 'w, L","',
                '_ui64tow': '1ULL, w, 10', '_i64tow': '1LL, w, 10', '_ltow': '1L, w, 10', '_wtoi64': 'w',
                '_makepath': 's, "a", "b", "c", "d"', '_mbsnbcpy': 'u, u, 2', '_getws': 'w'}
    return [
        ('the sibling calls of the banned ones, in a graphics source',
         {'gfx/planted_siblings.cpp': ''.join(f'void Planted{i}(char* s, wchar_t* w, unsigned char* u) '
                                              f'{{ {name}({args}); }}\n' for i, (name, args) in enumerate(siblings.items()))},
         {'check-unsafe-calls.py': [rf'gfx/planted_siblings\.cpp:{i + 1}: {name}: use'
                                    for i, name in enumerate(siblings)]}),
        ('a folder with a .clang-format of its own, and a file there out of the house format',
         {'stage/hits/.clang-format': 'DisableFormat: true\n',
          'stage/hits/planted_table.cpp': 'int  PlantedTable[] = {1,   2};\n'},
         {'check-format.py': [r'stage/hits/\.clang-format: a format of its own',
                              r'stage/hits/planted_table\.cpp: not in the house format']}),
    ]


def other_name_cases():
    """Faults that passed because a check read one spelling: a member
    defined through another name of its class, the game data reached
    through a helper or an accessor of another file, constant globals whose
    class lets them change."""
    with open(os.path.join(ROOT, 'tools', 'stage-reaches.txt'), encoding='utf-8') as f:
        files_ceiling = next(int(line.split()[1]) for line in f if line.startswith('files '))
    return [
        ('a member of the player defined in the script folder through an alias, a header\'s typedef and a macro, '
         'and one of a class nobody declares',
         {'stage/script/planted_alias.cpp': '#include "stage/objects/player.h"\nusing P = cPlayer;\n'
                                            'void P::BuildBoxDisplay(const cStageData&) {}\n',
          'stage/script/planted_names.h': '#pragma once\n#include "stage/objects/player.h"\n'
                                          'typedef cPlayer PlantedPlayer;\n#define PLANTED_PLAYER cPlayer\n',
          'stage/script/planted_names.cpp': '#include "stage/script/planted_names.h"\n'
                                            'void PlantedPlayer::UpdateBoxesX() {}\nvoid PLANTED_PLAYER::UpdateBoxesY() {}\n',
          'stage/script/planted_unknown.cpp': 'using PlantedUnknown = decltype(sizeof(int));\n'
                                              'void PlantedUnknown::Step() {}\n'},
         {'check-definitions.py': [r'stage/script/planted_alias\.cpp:3: P::BuildBoxDisplay \(cPlayer::BuildBoxDisplay\) '
                                   r'is declared in stage/objects/player\.h:\d+: define it in stage/objects/',
                                   r'stage/script/planted_names\.cpp:2: PlantedPlayer::UpdateBoxesX '
                                   r'\(cPlayer::UpdateBoxesX\) is declared in stage/objects/player\.h',
                                   r'stage/script/planted_names\.cpp:3: PLANTED_PLAYER::UpdateBoxesY '
                                   r'\(cPlayer::UpdateBoxesY\) is declared in stage/objects/player\.h',
                                   r'stage/script/planted_unknown\.cpp:2: PlantedUnknown::Step defines a member of a '
                                   r'class or namespace that no file here declares']}),
        ('the stage and the data files writing the game data through a helper of its own file, and the stage '
         'calling a member that reads it',
         {'files/game_data.h': '\nvoid PlantedResetOptions();\n',
          'files/game_data.cpp': '\nvoid PlantedResetOptions() { GameData.Options = {}; }\n',
          'stage/scene/planted_helper.cpp': '#include "files/game_data.h"\nvoid PlantedUse() { PlantedResetOptions(); }\n',
          'files/planted_helper.cpp': '#include "files/game_data.h"\nvoid PlantedUse() { PlantedResetOptions(); }\n',
          'shell/planted_rules.h': '#pragma once\nstruct cPlantedRules { int Count() const; };\n',
          'shell/planted_rules.cpp': '#include "shell/planted_rules.h"\n#include "files/game_data.h"\n'
                                     'int cPlantedRules::Count() const { return GameData.SystemData.m_nChallengeCount; }\n',
          'stage/script/planted_member.cpp': '#include "shell/planted_rules.h"\n'
                                             'int PlantedCount(const cPlantedRules& rules) { return rules.Count(); }\n'},
         {'count-stage-reaches.py --check': [r'stage/scene reaches GameData 1 times, more than its ceiling',
                                             rf'files reaches GameData {files_ceiling + 1} times, more than its ceiling',
                                             r'stage/script reaches GameData 1 times, more than its ceiling']}),
        ('the stage reaching part of the game data through an accessor of a member',
         {'files/game_data.h': '\ncStageData& PlantedStage();\n',
          'files/game_data.cpp': '\ncStageData& PlantedStage() { return GameData.StageData; }\n',
          'stage/hits/planted_accessor.cpp': '#include "files/game_data.h"\n'
                                             'int Planted() { return PlantedStage().m_nWidth; }\n'},
         {'count-stage-reaches.py --check': [r'stage/hits reaches GameData 1 times, more than its ceiling']}),
        ('a constant global of a record whose pointer member points at a changing int',
         {'files/planted_record.cpp': 'namespace {\nstruct PlantedRecord { int* n; };\n}\n'
                                      'const PlantedRecord record{new int(0)};\n'},
         {'count-globals.py --check': [r'(?m)^files +2 ', r'more than the ceiling']}),
        ('a constant global of an anonymous struct with a mutable member',
         {'files/planted_counter.cpp': 'const struct { mutable int n; } Counter{};\n'},
         {'count-globals.py --check': [r'(?m)^files +2 ', r'more than the ceiling']}),
    ]


# The other suffixes of C and C++: a file of each is read as a .cpp or .h is.
OTHER_SUFFIXES = ('.hpp', '.inl', '.cc')


def suffix_cases():
    upward = f'#include "{a_header_of("app")}"\n'
    call = 'inline void PlantedCopy(char* to) { strcpy(to, "x"); }\n'
    cases = []
    for suffix in OTHER_SUFFIXES:
        cases += [
            (f'an include of a layer above, in a {suffix} file', {f'records/planted_upward{suffix}': upward},
             {'check-layers.py': [rf'records/planted_upward\{suffix}:1: layer records may not include']}),
            (f'an unchecked string call in a {suffix} file', {f'files/planted_call{suffix}': call},
             {'check-unsafe-calls.py': [rf'files/planted_call\{suffix}:1: strcpy: use']}),
            (f'a mutable global in a {suffix} file', {f'files/planted_global{suffix}': 'int nPlanted = 0;\n'},
             {'count-globals.py --check': [r'more than the ceiling']}),
            (f'the stage reaching the game data in a {suffix} file',
             {f'stage/scene/planted_reach{suffix}': 'inline int Planted() { return GameData.StageData.m_nWidth; }\n'},
             {'count-stage-reaches.py --check': [r'stage/scene reaches GameData \d+ times, more than its ceiling']}),
        ]
    # A function declared in a .hpp of one folder and defined in a .cc of another.
    cases.append(('a function defined outside its header\'s folder, in .hpp and .cc files',
                  {'files/planted_decl.hpp': '#pragma once\nint PlantedFunction();\n',
                   'records/planted_def.cc': 'int PlantedFunction() { return 1; }\n'},
                  {'check-definitions.py': [r'records/planted_def\.cc:1: PlantedFunction is declared in '
                                            r'files/planted_decl\.hpp']}))
    cases.append(('the game\'s code including a header of the tests',
                  {'scenes/planted_test_include.cpp': '#include "tests/support/program_state.h"\n'},
                  {'check-layers.py': [r'scenes/planted_test_include\.cpp:1: layer scenes may not include '
                                       r'"tests/support/program_state\.h"']}))
    calls = {'__builtin_strcpy': 's, "x"', '_itoa': '1, s, 10', '_snwprintf': 'w, 8, L"%d", 1',
             '_mbscpy': 'u, u', '__mingw_sprintf': 's, "%d", 1'}
    cases.append(('the runtime\'s and the compiler\'s own unchecked copies and formats',
                  {'base/planted_calls.cpp': ''.join(f'void Planted{i}(char* s, wchar_t* w, unsigned char* u) '
                                                     f'{{ {name}({args}); }}\n'
                                                     for i, (name, args) in enumerate(calls.items()))},
                  {'check-unsafe-calls.py': [rf'base/planted_calls\.cpp:{i + 1}: {re.escape(name)}: use'
                                             for i, name in enumerate(calls)]}))
    return cases


def build_file_cases():
    """Links and include folders in every build file, generator
    expressions among them."""
    return [
        ('a library linking a layer above it, made in the tests\' build file',
         {'tests/CMakeLists.txt': 'game_layer_library(planted records PUBLIC game_files)\n'},
         {'check-layers.py': [r'tests/CMakeLists\.txt:\d+: game_planted \(records\) links game_files \(files\)']}),
        ('a layer linking one above it through a generator expression',
         {'tools/game-sources.cmake': 'target_link_libraries(game_records PUBLIC $<$<BOOL:ON>:game_files>)\n'},
         {'check-layers.py': [r'game_records \(records\) links game_files \(files\)']}),
        ('a layer linking one above it in the fuzz targets\' build file',
         {'fuzz/CMakeLists.txt': 'target_link_libraries(game_base PUBLIC game_stage)\n'},
         {'check-layers.py': [r'fuzz/CMakeLists\.txt:\d+: game_base \(base\) links game_stage']}),
        ('the whole tree on the include path of every target of a build file',
         {'fuzz/CMakeLists.txt': 'include_directories(${GAME_ROOT})\n',
          'CMakeLists.txt': 'include_directories(${CMAKE_SOURCE_DIR}/stage)\n'},
         {'check-layers.py': [r'fuzz/CMakeLists\.txt:\d+: include_directories names the sources',
                              r'(?m)^CMakeLists\.txt:\d+: include_directories names the sources']}),
        ('the tree on a layer library\'s include path',
         {'tests/host/CMakeLists.txt': 'target_include_directories(game_records PUBLIC ${CMAKE_SOURCE_DIR})\n'},
         {'check-layers.py': [r'tests/host/CMakeLists\.txt:\d+: target_include_directories names the sources']}),
    ]


def test_global_cases():
    """Tests that write a program global by hand, each way of writing."""
    return [
        ('a test writing program globals without the keeper',
         {'tests/files/planted_global_test.cpp':
          'void PlantedTest()\n{\n'
          '    GameData.Options.m_nVolume = 3;\n'
          '    ++SceneManager.m_nFadeStep;\n'
          '    GameData.SaveSlotList.push_back({});\n'
          '    GameData.RankingSet.Reset();\n'
          '    Machine = MACHINE{};\n'
          '}\n'},
         {'check-test-globals.py': [r'tests/files/planted_global_test\.cpp:3: writes GameData\.Options\.m_nVolume',
                                    r'planted_global_test\.cpp:4: writes SceneManager\.m_nFadeStep',
                                    r'planted_global_test\.cpp:5: writes GameData\.SaveSlotList',
                                    r'planted_global_test\.cpp:6: writes GameData\.RankingSet',
                                    r'planted_global_test\.cpp:7: writes Machine']}),
        ('a test keeping one part of a global and writing another',
         {'tests/files/planted_part_test.cpp':
          'void PlantedTest(ProgramState& state)\n{\n'
          '    state.Keep(GameData.SystemData.m_TitleMenu);\n'
          '    GameData.SystemData.m_nChallengeCount = 6;\n'
          '}\n'},
         {'check-test-globals.py': [r'planted_part_test\.cpp:4: writes GameData\.SystemData\.m_nChallengeCount']}),
    ]


def build_flag_cases():
    """A build (its compile commands) where a C++ object of ours compiles
    without the banned calls as errors: as the fuzz targets and the native
    sample generator once did."""
    header = 'build CMakeFiles/{0}.dir/{0}.cpp.o: CXX_COMPILER__{0}_Debug /src/{0}.cpp\n  FLAGS = {1}\n\n'
    ninja = (header.format('fuzz_support', '-O1 -Wall -include/src/tools/banned_calls.h')
             + header.format('sample_lib', '-O1 -Werror -Wall')
             + header.format('game_files', '-O1 -Werror -include/src/tools/banned_calls.h'))
    # A Windows build whose precompiled headers were compiled without the
    # register rule, and objects that read theirs after another header,
    # without -Winvalid-pch as an error, or a set that no compile makes.
    pch = 'build {0}: CXX_COMPILER__{1}_RelWithDebInfo /src/{2}\n  FLAGS = {3}\n\n'
    reads = ' -Winvalid-pch -include /b/CMakeFiles/pch_windows.dir/cmake_pch.hxx'
    pch_ninja = (pch.format('CMakeFiles/pch_windows.dir/cmake_pch.hxx.gch', 'pch_windows', 'cmake_pch.hxx.cxx',
                            '-O2 -g1 -Werror -x c++-header -include /b/CMakeFiles/pch_windows.dir/cmake_pch.hxx')
                 + pch.format('CMakeFiles/game_gfx.dir/a.cpp.obj', 'game_gfx', 'a.cpp',
                              '-O2 -g1 -fno-ipa-ra -Werror' + reads)
                 + pch.format('CMakeFiles/game_gfx.dir/b.cpp.obj', 'game_gfx', 'b.cpp',
                              '-O2 -g1 -fno-ipa-ra -Werror -include/src/tools/banned_calls.h' + reads)
                 + pch.format('CMakeFiles/game_gfx.dir/c.cpp.obj', 'game_gfx', 'c.cpp',
                              '-O2 -g1 -fno-ipa-ra -Werror -include /b/CMakeFiles/pch_windows.dir/cmake_pch.hxx')
                 + pch.format('CMakeFiles/game_gfx.dir/d.cpp.obj', 'game_gfx', 'd.cpp',
                              '-O2 -g1 -fno-ipa-ra -Werror -Winvalid-pch -include /b/CMakeFiles/pch_x.dir/cmake_pch.hxx'))
    unbanned = ('build CMakeFiles/game_base.dir/{0}.cpp.o: CXX_COMPILER__game_base_Debug /src/{0}.cpp\n'
                '  DEFINES = {1}\n  FLAGS = -fsanitize=address,undefined -Werror {2}\n\n')
    unbanning = (unbanned.format('a', '', '-include/src/tools/banned_calls.h -Wno-error=deprecated-declarations')
                 + unbanned.format('b', '-DGAME_BANNED_CALLS_OFF', '-include/src/tools/banned_calls.h')
                 + unbanned.format('c', '', '-Winvalid-pch -include cmake_pch.hxx'))
    return [
        ('a build whose options switch the ban off, and one whose precompiled header lacks it',
         {'plantedbuild/build.ninja': unbanning, 'plantedbuild/cmake_pch.hxx': '#include <vector>\n'},
         {'check-build-flags.py --native plantedbuild': [r'a\.cpp\.o \(-Wno-error=deprecated-declarations\)',
                                                         r'b\.cpp\.o \(-DGAME_BANNED_CALLS_OFF\)',
                                                         r'(?m)^  CMakeFiles/game_base\.dir/c\.cpp\.o$']}),
        ('a Windows build whose precompiled headers break the register rule or go unused',
         {'plantedbuild/build.ninja': pch_ninja},
         {'check-build-flags.py plantedbuild': [
             r'pch_windows\.dir/cmake_pch\.hxx\.gch: without -fno-ipa-ra',
             r'a\.cpp\.obj: reads CMakeFiles/pch_windows\.dir/cmake_pch\.hxx\.gch, compiled with other code options'
             r' \( against -fno-ipa-ra\)',
             r'b\.cpp\.obj: reads /src/tools/banned_calls\.h before its precompiled headers',
             r'c\.cpp\.obj: would go on without its precompiled headers',
             r'd\.cpp\.obj: reads /b/CMakeFiles/pch_x\.dir/cmake_pch\.hxx, which no compile of this build makes']}),
        ('a native build compiling our code without the banned calls as errors',
         {'plantedbuild/build.ninja': ninja},
         {'check-build-flags.py --native plantedbuild': [r'2 object\(s\) of ours compiled without the banned calls',
                                                         r'fuzz_support\.cpp\.o', r'sample_lib\.cpp\.o']}),
        ('a native build with an object and a precompiled header without the sanitizers, and a precompiled header'
         ' compiled without the options of an object that reads it',
         {'plantedbuild/build.ninja': native_pch_ninja()},
         {'check-build-flags.py --native plantedbuild': [
             r'(?m)^  CMakeFiles/game_files\.dir/files\.cpp\.o: without -fsanitize=address,undefined',
             r'(?m)^  tests/CMakeFiles/t\.dir/cmake_pch\.hxx\.gch: without -fsanitize=address,undefined',
             r'(?m)^  tests/CMakeFiles/t\.dir/batch_0\.cpp\.o: its precompiled header tests/CMakeFiles/t\.dir/'
             r'cmake_pch\.hxx\.gch was compiled with -fsanitize=address and without -D_GLIBCXX_ASSERTIONS'
             r' -fsanitize=address,undefined$',
             r'(?m)^  tests/CMakeFiles/t\.dir/batch_1\.cpp\.o: reads tests/CMakeFiles/t\.dir/cmake_pch\.hxx\.gch'
             r' without -Winvalid-pch']}),
    ]


def hold_cases():
    """The faults that once passed every check: the ban switched off, a
    source no check read, reaches and writes by another way, definitions
    out of sight, constant globals that change."""
    seven = {'_ltoa': '1L, s, 10', '_ultoa': '1UL, s, 10', '_i64toa': '1LL, s, 10', '_mbscat': 'u, u',
             '_vsnwprintf': 'w, 8, L"%d", v', '__builtin_sprintf': 's, "%d", 1', '__builtin_strcat': 's, "x"'}
    header = a_header_of('files')
    return [
        ('a source at the top of the tree', {'planted_top.cpp': 'int Planted() { return 0; }\n'},
         {check: [r'(?m)^planted_top\.cpp: a source at the top of the tree'] for check in FOLDER_CHECKS}),
        ('the ban switched off in the code: a pragma, a system header, its macro',
         {'base/planted_pragma.cpp': '#pragma GCC diagnostic ignored "-Wdeprecated-declarations"\n'
                                     '_Pragma("GCC diagnostic warning \\"-Wdeprecated-declarations\\"")\n'
                                     '#pragma GCC system_header\n#define GAME_BANNED_CALLS_OFF\n'},
         {'check-unsafe-calls.py': [rf'base/planted_pragma\.cpp:{n}: .*switches the ban' for n in (1, 2, 3, 4)]}),
        ('seven more unchecked calls',
         {'base/planted_seven.cpp': ''.join(f'void Planted{i}(char* s, wchar_t* w, unsigned char* u, va_list v) '
                                            f'{{ {name}({args}); }}\n' for i, (name, args) in enumerate(seven.items()))},
         {'check-unsafe-calls.py': [rf'base/planted_seven\.cpp:{i + 1}: {name}: use' for i, name in enumerate(seven)]}),
        ('an unreadable .clang-format', {'.clang-format': 'BasedOnStyle: [\n'},
         {'check-format.py': [r'check-format: clang-format\S* failed']}),
        ('the game data reached through a macro and an accessor',
         {'stage/scene/planted_macro.cpp': '#define PLANTED_DATA GameData\n'
                                           'int Planted() { return PLANTED_DATA.StageData.m_nWidth; }\n',
          'files/planted_accessor.cpp': 'cGameData& PlantedData() { return GameData; }\n',
          'stage/hits/planted_accessor_use.cpp': 'int Planted() { return PlantedData().StageData.m_nWidth; }\n'},
         {'count-stage-reaches.py --check': [r'stage/scene reaches GameData 1 times, more than its ceiling',
                                             r'stage/hits reaches GameData 1 times, more than its ceiling']}),
        ('a test writing globals through a reference, a pointer and a swap',
         {'tests/files/planted_alias_test.cpp':
          'void PlantedTest(cOptions& other)\n{\n'
          '    cOptions& options = GameData.Options;\n'
          '    int* volume = &GameData.SystemData.m_nChallengeCount;\n'
          '    *volume = 4;\n'
          '    std::swap(GameData.SaveSlotList, other.m_List);\n'
          '}\n'},
         {'check-test-globals.py': [r'planted_alias_test\.cpp:3: writes GameData\.Options',
                                    r'planted_alias_test\.cpp:4: writes GameData\.SystemData\.m_nChallengeCount',
                                    r'planted_alias_test\.cpp:6: writes GameData\.SaveSlotList']}),
        ('an include by a macro across the layers',
         {'records/planted_macro_include.cpp': f'#define PLANTED_HEADER "{header}"\n#include PLANTED_HEADER\n'},
         {'check-layers.py': [r'records/planted_macro_include\.cpp:2: an include by a macro']}),
        ('functions defined in another folder\'s header, an .inl and a macro, and one declared in a body',
         {'stage/objects/planted_decl.h': '#pragma once\nvoid PlantedInline();\nint PlantedInl();\nint PlantedMacro();\n',
          'stage/script/planted_inline.h': '#pragma once\ninline void PlantedInline() {}\n',
          'stage/script/planted_part.inl': 'inline int PlantedInl() { return 2; }\n',
          'stage/script/planted_macro.cpp': '#define PLANTED_DEFINE(name) int name() { return 1; }\n'
                                            'PLANTED_DEFINE(PlantedMacro)\n',
          'stage/scene/planted_local.cpp': 'int PlantedUse()\n{\n    int PlantedLocal(int);\n'
                                           '    return PlantedLocal(1);\n}\n'},
         {'check-definitions.py': [r'stage/script/planted_inline\.h:2: PlantedInline is declared in',
                                   r'stage/script/planted_part\.inl:1: PlantedInl is declared in',
                                   r'stage/script/planted_macro\.cpp:2: PlantedMacro is declared in',
                                   r'stage/scene/planted_local\.cpp:3: PlantedLocal is declared by hand']}),
        ('constant globals that hold changing state, and a global of the native wiring',
         {'files/planted_const.cpp': 'struct PlantedCache { mutable int hits; };\nconst PlantedCache cache{};\n'
                                     'int* const pointer = nullptr;\nconst std::unique_ptr<int> owner;\n',
          'tools/native_wiring.cpp': 'int nPlantedWiring = 0;\n'},
         {'count-globals.py --check': [r'(?m)^files +\d+', r'(?m)^tools/native_wiring\.cpp +1',
                                       r'more than the ceiling']}),
    ]


def native_pch_ninja():
    """A native build's compile commands: a precompiled header compiled with
    one sanitizer and without the standard library's checks, read by an
    object with both and the checks (and a macro of its own, which may
    differ), and by one without -Winvalid-pch; an object of ours without
    the sanitizers."""
    pch = '/b/tests/CMakeFiles/t.dir/cmake_pch.hxx'
    return (f'build tests/CMakeFiles/t.dir/cmake_pch.hxx.gch: CXX_COMPILER__t_Debug {pch}.cxx\n'
            f'  FLAGS = -fsanitize=address -g1 -Werror -Winvalid-pch -x c++-header -include {pch}\n\n'
            'build tests/CMakeFiles/t.dir/batch_0.cpp.o: CXX_COMPILER__t_Debug /b/batch_0.cpp\n'
            '  DEFINES = -D_GLIBCXX_ASSERTIONS -DREPLAYS_DIR=x\n'
            f'  FLAGS = -fsanitize=address,undefined -g1 -Werror -Winvalid-pch -include {pch}\n\n'
            'build tests/CMakeFiles/t.dir/batch_1.cpp.o: CXX_COMPILER__t_Debug /b/batch_1.cpp\n'
            f'  FLAGS = -fsanitize=address -g1 -Werror -include {pch}\n\n'
            'build CMakeFiles/game_files.dir/files.cpp.o: CXX_COMPILER__game_files_Debug /src/files.cpp\n'
            '  FLAGS = -g1 -Werror -include/src/tools/banned_calls.h\n')


def a_header_of_folder(folder):
    return next(f'{folder}/{n}' for n in sorted(os.listdir(os.path.join(ROOT, folder))) if n.endswith('.h'))


def run_case(case):
    """The failures of one case: in a scratch copy with its faults planted,
    every check passes the tree as it is; with faults, the checks expected
    to fail do, naming each (the others are not run)."""
    name, planted, expected = case
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        root = os.path.join(scratch, 'tree')
        scratch_copy(root)
        for path, text in planted.items():
            write_file(os.path.join(root, path), text, append=True)
        for check in CHECKS if not planted else sorted(expected):
            code, output = run_check(root, check)
            patterns = expected.get(check)
            if patterns is None:
                if code != 0:
                    failures.append(f'{name}: {check} failed where it should pass:\n{output}')
                continue
            missing = [p for p in patterns if not re.search(p, output)]
            if code == 0 or missing:
                failures.append(f'{name}: {check} ' + ('passed' if code == 0 else 'did not say')
                                + ''.join(f'\n    {p}' for p in missing) + f'\n  its output:\n{output}')
    return failures


def run_cases():
    from concurrent.futures import ThreadPoolExecutor
    all_cases = cases()
    with ThreadPoolExecutor(max_workers=CORES) as pool:
        results = list(pool.map(run_case, all_cases))
    for (name, _, expected), failures in zip(all_cases, results):
        verdict = 'passes' if not expected else 'fails as it should'
        say(f'test-checks: {name}: ' + (verdict if not failures else 'WRONG'))
    return [f for failures in results for f in failures]


COMPILERS = (('g++', False), ('i686-w64-mingw32-g++-posix', True), ('x86_64-w64-mingw32-g++-posix', True))


def run_probe(compiler, windows):
    """The failures of one compiler: each banned call must stop it, and
    nothing else may (the system headers compile behind the ban)."""
    import ban_probe
    if shutil.which(compiler) is None:
        return [f'{compiler} is not installed (bash tools/setup.sh)'], ''
    command = [compiler, '-std=c++20', '-Wall', '-Wextra', '-Werror', '-fsyntax-only', '-fmax-errors=0',
               '-include', os.path.join(ROOT, 'tools', 'banned_calls.h'), 'SOURCE']
    if windows:
        command[1:1] = ['-DWIN32_LEAN_AND_MEAN', '-DNOMINMAX']
    let_through, other, _ = ban_probe.run(command, 'SOURCE', ROOT, windows_headers=True)
    _, portable, windows_calls, _ = ban_probe.source(windows_headers=True)
    tried = len(portable) + (len(windows_calls) if windows else 0)
    failures = []
    if let_through or other:
        failures.append(f'{compiler}: ' + (f'let through {", ".join(let_through)}' if let_through else '')
                        + ''.join('\n    ' + line for line in other))
    return failures, f'{compiler}: refuses {tried - len(let_through)} of {tried} banned calls'


def run_probes():
    from concurrent.futures import ThreadPoolExecutor
    unsafe = layer_list.load_tool('check-unsafe-calls.py')
    failures = []
    import ban_probe
    untried = sorted(set(unsafe.BANNED) - ban_probe.NAMES)
    if untried:
        failures.append('banned calls with no probe call (add them to tools/ban_probe.py): ' + ', '.join(untried))
    unread = sorted(ban_probe.NAMES - set(unsafe.BANNED))
    if unread:
        failures.append('calls the compiler refuses that tools/check-unsafe-calls.py does not: ' + ', '.join(unread))
    with ThreadPoolExecutor(max_workers=min(len(COMPILERS), CORES)) as pool:
        results = list(pool.map(lambda c: run_probe(*c), COMPILERS))
    for found, said in results:
        if said:
            say('test-checks: ' + said)
        failures += found
    return failures


# Two files with a file-local function of one name (the second's call would
# take the first's overload in one batch) and one that leaves a macro
# defined: the unity build's batches must keep them apart, and its check
# must fail on a build whose batches do not.
UNITY_PLANTS = {
    'scale_a.cpp': 'namespace {\nint Scale(int v) { return v * 2; }\n}  // namespace\nint A() { return Scale(1); }\n',
    'scale_b.cpp': 'static double Scale(double v) { return v / 2; }\nint B() { return int(Scale(3)); }\n',
    'leaves_macro.cpp': '#define PLANTED_MACRO 1\nint C() { return PLANTED_MACRO; }\n',
    'defines_first.cpp': '#define NOMINMAX\n#include <windows.h>\nint D() { return 0; }\n',
}


def run_unity_case():
    import unity_batches
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        paths = {}
        for name, text in UNITY_PLANTS.items():
            paths[name] = os.path.join(scratch, name)
            with open(paths[name], 'w', encoding='utf-8') as f:
                f.write(text)
        groups, _ = unity_batches.batches(list(paths.values()))
        if any(paths['scale_a.cpp'] in g and paths['scale_b.cpp'] in g for g in groups):
            failures.append('unity_batches.py put two files with a file-local Scale in one batch')
        if any(g.index(paths['leaves_macro.cpp']) != len(g) - 1 for g in groups if paths['leaves_macro.cpp'] in g):
            failures.append('unity_batches.py put a file after one that leaves a macro defined')
        os.makedirs(os.path.join(scratch, 'build', 'unity', 'planted'))
        for n, names in enumerate((['scale_a.cpp', 'scale_b.cpp'], ['leaves_macro.cpp', 'scale_a.cpp'])):
            with open(os.path.join(scratch, 'build', 'unity', 'planted', f'batch_{n}.cpp'), 'w', encoding='utf-8') as f:
                f.write(unity_batches.batch_text([paths[name] for name in names]))
        # The Windows headers precompiled, read by a file that sees none, and
        # by one that defines a macro before it includes one of them.
        pch = os.path.join(scratch, 'build', 'cmake_pch.hxx')
        with open(pch, 'w', encoding='utf-8') as f:
            f.write('#include "banned_calls.h"\n#include <windows.h>\n#include <vector>\n')
        with open(os.path.join(scratch, 'build', 'build.ninja'), 'w', encoding='utf-8') as f:
            for n, name in enumerate(('scale_a.cpp', 'defines_first.cpp')):
                f.write(f'build {name}.obj: CXX_COMPILER__planted_Release {paths[name]}\n'
                        f'  FLAGS = -O2 -Winvalid-pch -include {pch}\n\n')
        failures += said(ROOT, 'check-unity.py ' + os.path.join(scratch, 'build'),
                         (r'scale_a\.cpp and \S*scale_b\.cpp share a batch and Scale',
                          r'leaves_macro\.cpp: is followed in its batch .*#define PLANTED_MACRO',
                          r'scale_a\.cpp: sees no Windows header but reads the precompiled ones',
                          r'defines_first\.cpp: #define NOMINMAX before #include <windows\.h>'))
    return verdict('a unity batch sharing a file-local name or following a macro, precompiled headers that '
                   'change a file', failures)


def said(root, check, patterns):
    """The failures of a check run on planted faults: it must fail and say
    each pattern."""
    code, output = run_check(root, check)
    return [f'{check} did not say {p}; its output:\n{output}' for p in patterns
            if code == 0 or not re.search(p, output)]


def verdict(name, failures):
    say(f'test-checks: {name}: ' + ('fails as it should' if not failures else 'WRONG'))
    return failures


# A build of a few planted files (a tiny CMake project over a scratch tree,
# compiled with the native compiler: a few seconds) whose faults only the
# build shows: an include by a macro through an include folder set as a
# property, an upward link through a helper library of the tests and through
# a variable, and a file of another layer added to a library.
BUILD_PLANTS = {
    'records/planted_up.cpp': '#define PLANTED_HEADER "planted_files.h"\n#include PLANTED_HEADER\n'
                              'int PlantedUp() { return PlantedFiles(); }\n',
    'files/planted_files.h': '#pragma once\ninline int PlantedFiles() { return 1; }\n',
    'files/planted_files.cpp': 'int PlantedFilesOwn() { return 2; }\n',
    'base/planted_base.cpp': 'int PlantedBase() { return 3; }\n',
    'stage/scene/planted_stage.cpp': 'int PlantedStage() { return 4; }\n',
    'tests/support/planted_helper.cpp': 'int PlantedHelper() { return 5; }\n',
}
BUILD_PROJECT = '''cmake_minimum_required(VERSION 3.16)
project(planted CXX)
set(T {tree})
add_library(game_records STATIC ${{T}}/records/planted_up.cpp)
set_property(TARGET game_records APPEND PROPERTY INCLUDE_DIRECTORIES ${{T}}/files)
add_library(game_files STATIC ${{T}}/files/planted_files.cpp)
add_library(planted_helper STATIC ${{T}}/tests/support/planted_helper.cpp)
target_link_libraries(planted_helper PUBLIC game_files)
target_link_libraries(game_records PUBLIC planted_helper)
add_library(game_base STATIC ${{T}}/base/planted_base.cpp)
set(PLANTED_LINK game_files)
target_link_libraries(game_base PRIVATE ${{PLANTED_LINK}})
target_sources(game_base PRIVATE ${{T}}/stage/scene/planted_stage.cpp)
'''


def run_build_case():
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        tree = os.path.join(scratch, 'tree')
        scratch_copy(tree)
        for path, text in BUILD_PLANTS.items():
            write_file(os.path.join(tree, path), text)
        project, build = os.path.join(scratch, 'project'), os.path.join(scratch, 'build')
        os.makedirs(project)
        with open(os.path.join(project, 'CMakeLists.txt'), 'w', encoding='utf-8') as f:
            f.write(BUILD_PROJECT.format(tree=tree))
        for command in (['cmake', '-S', project, '-B', build, '-G', 'Ninja', '-DCMAKE_CXX_COMPILER=g++'],
                        ['cmake', '--build', build]):
            done = subprocess.run(command, capture_output=True, text=True)
            if done.returncode != 0:
                return [f'the planted build did not build: {done.stdout}{done.stderr}']
        failures += said(tree, 'check-layers.py --build ' + build,
                         (r'game_records \(layer records\) read "files/planted_files\.h" \(layer files\)',
                          r'game_records \(layer records\) links game_files \(layer files\): '
                          r'game_records -> planted_helper -> game_files',
                          r'game_base \(layer base\) links game_files \(layer files\)',
                          r'game_base compiles sources of the layers base \(base/planted_base\.cpp\), '
                          r'stage \(stage/scene/planted_stage\.cpp\)'))
    return verdict('a build that includes by a macro through an include folder of its own, links upward through a '
                   'helper and a variable, and adds another layer\'s file to a library', failures)


# Compile options that take the ban back, each on one object of a tiny
# configured build (never built: the check compiles its probe with each
# object's command): the deprecations made errors by a group that does not
# hold them, every warning silenced by the long option, silenced in a file of
# options, the off switch handed to the preprocessor, a header that defines
# it read first. A clean object beside them must pass.
FLAG_PLANTS = {
    'werror_deprecated': '-Werror=deprecated -include{ban}',
    'no_warnings': '-Werror -include{ban} --no-warnings',
    'options_file': '-Werror -include{ban} @{project}/quiet.rsp',
    'preprocessor_define': '-Werror -Wp,-DGAME_BANNED_CALLS_OFF -include{ban}',
    'header_first': '-Werror -include{project}/off.h -include{ban}',
    # A folder whose header the probe reads (a standard header's name) takes
    # the deprecations back: the command differs from the clean one by that
    # folder alone, and so must not pass on the clean one's probe.
    'shadowed': '-Werror -I{project}/shadow -include{ban}',
    'clean': '-Werror -include{ban}',
    # Three commands alike but for folders that give the probe no header.
    'clean_folder': '-Werror -Wall -I{project}/plain -include{ban}',
    'clean_system_folder': '-Werror -Wall -isystem {project}/plain_system -include{ban}',
    'clean_no_folder': '-Werror -Wall -include{ban}',
}
# The compiles of the probe those take: one for each of the first five, one
# for the clean three, and three for the shadowed one and the clean one
# (once together, then each on its own, a header having come from a folder).
FLAG_PLANT_COMPILES = 5 + 1 + 3
FLAG_PROJECT = '''cmake_minimum_required(VERSION 3.16)
project(planted CXX)
set(CMAKE_CXX_FLAGS "-fno-ipa-ra")
add_library(planted STATIC {sources})
{options}
'''


def run_flag_cases():
    findings = {'-Werror=deprecated in place of -Werror': 'werror_deprecated',
                '--no-warnings': 'no_warnings',
                'a file of options holding -Wno-deprecated-declarations': 'options_file',
                '-Wp,-DGAME_BANNED_CALLS_OFF': 'preprocessor_define',
                'a header defining the off switch, read before the ban': 'header_first',
                'a folder whose header of a standard name takes the deprecations back': 'shadowed'}
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        project, build = os.path.join(scratch, 'project'), os.path.join(scratch, 'build')
        os.makedirs(project)
        files = {'quiet.rsp': '-Wno-deprecated-declarations\n', 'off.h': '#define GAME_BANNED_CALLS_OFF\n',
                 'shadow/cstring': '#pragma GCC diagnostic ignored "-Wdeprecated-declarations"\n'
                                   '#include_next <cstring>\n',
                 'plain/plain.h': '', 'plain_system/plain_system.h': ''}
        files.update({f'{name}.cpp': f'int Planted_{name}() {{ return 1; }}\n' for name in FLAG_PLANTS})
        options = ''.join(f'set_source_files_properties({name}.cpp PROPERTIES COMPILE_OPTIONS "'
                          + flags.format(ban=os.path.join(ROOT, 'tools', 'banned_calls.h'), project=project)
                          .replace(' ', ';') + '")\n' for name, flags in FLAG_PLANTS.items())
        files['CMakeLists.txt'] = FLAG_PROJECT.format(sources=' '.join(f'{n}.cpp' for n in FLAG_PLANTS), options=options)
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(project, name)), exist_ok=True)
            with open(os.path.join(project, name), 'w', encoding='utf-8') as f:
                f.write(text)
        done = subprocess.run(['cmake', '-S', project, '-B', build, '-G', 'Ninja', '-DCMAKE_CXX_COMPILER=g++',
                               '-DCMAKE_BUILD_TYPE=RelWithDebInfo'], capture_output=True, text=True)
        if done.returncode != 0:
            return verdict('options that take the ban back', [f'the planted build did not configure: {done.stderr}'])
        code, output = run_check(ROOT, 'check-build-flags.py ' + build)
    for finding, name in findings.items():
        found = code != 0 and re.search(rf'{name}\.cpp\.o: its compile command lets banned calls through', output)
        failures += verdict(f'a compile with {finding}', [] if found else [
            f'check-build-flags.py did not refuse {name}.cpp ({finding}); its output:\n{output}'])
    if re.search(r'clean\w*\.cpp\.o', output):
        failures += verdict('the clean objects beside them', [f'check-build-flags.py named a clean one:\n{output}'])
    tried = re.search(r'(\d+) distinct compile command\(s\) .* in (\d+) compile\(s\)', output)
    if not tried or tried.groups() != (str(len(FLAG_PLANTS)), str(FLAG_PLANT_COMPILES)):
        failures += verdict('commands alike but for their folders', [
            f'check-build-flags.py did not try them as due ({len(FLAG_PLANTS)} commands in'
            f' {FLAG_PLANT_COMPILES} compiles):\n{output}'])
    return failures


# Links that name no target of a layer below (an archive of the scenes' layer
# by its path, wrapped in an imported library, by a linker option), in a tiny
# build over a scratch tree; and the same build configured but never built.
LINK_PLANTS = {
    'scenes/planted_scene.cpp': 'int PlantedScene() { return 1; }\n',
    'records/planted_imported.cpp': 'int PlantedImported() { return 2; }\n',
    'base/planted_path.cpp': 'int PlantedPath() { return 3; }\n',
    'files/planted_option.cpp': 'int PlantedOption() { return 4; }\n',
}
LINK_PROJECT = '''cmake_minimum_required(VERSION 3.16)
project(planted CXX)
set(T {tree})
add_library(game_scenes STATIC ${{T}}/scenes/planted_scene.cpp)
add_library(game_records STATIC ${{T}}/records/planted_imported.cpp)
add_library(planted_archive STATIC IMPORTED)
set_target_properties(planted_archive PROPERTIES IMPORTED_LOCATION ${{CMAKE_BINARY_DIR}}/libgame_scenes.a)
target_link_libraries(game_records PRIVATE planted_archive)
add_library(game_base STATIC ${{T}}/base/planted_path.cpp)
target_link_libraries(game_base PRIVATE ${{CMAKE_BINARY_DIR}}/libgame_scenes.a)
add_library(game_files STATIC ${{T}}/files/planted_option.cpp)
target_link_libraries(game_files INTERFACE -lgame_scenes)
'''


def run_link_cases():
    failures = []
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        tree = os.path.join(scratch, 'tree')
        scratch_copy(tree)
        for path, text in LINK_PLANTS.items():
            write_file(os.path.join(tree, path), text)
        project = os.path.join(scratch, 'project')
        os.makedirs(project)
        with open(os.path.join(project, 'CMakeLists.txt'), 'w', encoding='utf-8') as f:
            f.write(LINK_PROJECT.format(tree=tree))
        built, unbuilt = os.path.join(scratch, 'built'), os.path.join(scratch, 'unbuilt')
        for command in (['cmake', '-S', project, '-B', built, '-G', 'Ninja', '-DCMAKE_CXX_COMPILER=g++'],
                        ['cmake', '--build', built],
                        ['cmake', '-S', project, '-B', unbuilt, '-G', 'Ninja', '-DCMAKE_CXX_COMPILER=g++']):
            done = subprocess.run(command, capture_output=True, text=True)
            if done.returncode != 0:
                return verdict('links past the layers', [f'the planted build did not build: {done.stdout}{done.stderr}'])
        linked = r' links {}, which is neither a target of a layer below it nor a library of the system'
        for name, check, pattern in (
                ('an imported library wrapping a higher layer\'s archive', 'check-layers.py --build ' + built,
                 r'game_records \(layer records\)' + linked.format('planted_archive')),
                ('a higher layer\'s archive linked by its path', 'check-layers.py --build ' + built,
                 r'game_base \(layer base\)' + linked.format(r'\S*/libgame_scenes\.a')),
                ('a higher layer linked by a linker option', 'check-layers.py --build ' + built,
                 r'game_files \(layer files\)' + linked.format('-lgame_scenes')),
                ('a build configured but never built', 'check-layers.py --build ' + unbuilt,
                 r'planted_\w+\.cpp\.o of game_\w+: no record of the headers it read')):
            failures += verdict(name, said(tree, check, (pattern,)))
    return failures


# A member of a described type left out of its description: a 4-byte one
# where the 64-bit form has 4 bytes of padding before an 8-aligned member
# (no check by the places of the parts could tell it from padding there);
# and the exemption of what a class keeps to itself kept narrow: a private
# member that the description's Unshown does not name, and an Unshown that
# names a public member; and a character's own member besides its links,
# where the 32-bit form has 4 bytes of padding (the size check of
# stage/objects/chara.cpp does not see it there). The build's own check (tools/layout-check.cmake),
# done by hand for each Windows form over a scratch tree: the probe compiled
# with its debug information, read by tools/layout_members.py, and the
# checks it makes compiled; each form must refuse each fault by its name.
LAYOUT_PLANTS = (
    ('system/thread.h', '    // Written by the starter; read by the window thread at shut-down.\n',
     '    int m_nPlanted = 0;\n'),
    ('system/thread.h', '    // Start and Shut exclude each other.\n', '    int m_nPlantedOwn = 0;\n'),
    ('tests/support/desktop_parts.h', '{"m_StartLock"}', '{"m_StartLock", "m_bShut"}'),
    ('stage/objects/chara.h', '    cChara* m_lpTarget = nullptr;\n', '    int m_nPlantedLink = 0;\n'),
)
LAYOUT_SAID = (r'static assertion failed: cThread::m_nPlanted is no part of its description',
               r'static assertion failed: cThread::m_nPlantedOwn, its own, is neither a part of its description nor '
               r'named among its Unshown',
               r'static assertion failed: cThread: the Unshown of its description names a member that it does not '
               r'keep to itself',
               r'static assertion failed: cChara::m_nPlantedLink is no part of its list \(cOwnMembers<cChara>\)')
LAYOUT_OPTIONS = ['-std=c++20', '-DWIN32_LEAN_AND_MEAN', '-DNOMINMAX', '-D_WIN32_WINNT=0x0501',
                  '-DDIRECTINPUT_VERSION=0x0800', '-finput-charset=UTF-8', '-fexec-charset=CP932', '-O2']


def layout_form(tree, triplet, scratch):
    """The failures of one form: each planted fault must stop its check."""
    compiler = f'{triplet}-g++-posix'
    if shutil.which(compiler) is None:
        return [f'{compiler} is not installed (bash tools/setup.sh)']
    folder = os.path.join(scratch, triplet)
    os.makedirs(folder)
    probe = os.path.join(folder, 'layout_probe.o')
    for command in ([compiler, *LAYOUT_OPTIONS, '-I', tree, '-g', '-fno-eliminate-unused-debug-types',
                     '-femit-class-debug-always', '-c', os.path.join(tree, 'tests/support/layout_probe.cpp'),
                     '-o', probe],
                    [sys.executable, os.path.join(tree, 'tools/layout_members.py'), f'{triplet}-objdump', probe,
                     os.path.join(folder, 'layout_members.h')]):
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            return [f'{triplet}: the probe of the planted tree did not build: {done.stdout}{done.stderr}'[-3000:]]
    done = subprocess.run([compiler, *LAYOUT_OPTIONS, '-I', tree, '-I', folder, '-fsyntax-only',
                           os.path.join(tree, 'tests/support/layout_check.cpp')], capture_output=True, text=True)
    return [f'{triplet}: the check of the descriptions did not say {p}:\n{done.stderr[-3000:]}' for p in LAYOUT_SAID
            if done.returncode == 0 or not re.search(p, done.stderr)]


def run_layout_case():
    from concurrent.futures import ThreadPoolExecutor
    name = ('a 4-byte member hidden in the 64-bit form\'s padding, left out of its description, a private member '
            'not named as the description\'s own and a public one named so, a character\'s own member besides its '
            'links, in both Windows forms')
    with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
        tree = os.path.join(scratch, 'tree')
        scratch_copy(tree)
        for path, before, planted in LAYOUT_PLANTS:
            with open(os.path.join(tree, path), encoding='utf-8') as f:
                text = f.read()
            if before not in text:
                return verdict(name, [f'{path} no longer has the text to plant beside: {before}'])
            write_file(os.path.join(tree, path),
                       text.replace(before, planted + before if before.endswith('\n') else planted, 1))
        with ThreadPoolExecutor(max_workers=min(2, CORES)) as pool:
            results = list(pool.map(lambda t: layout_form(tree, t, scratch),
                                    ('x86_64-w64-mingw32', 'i686-w64-mingw32')))
    return verdict(name, [f for found in results for f in found])


# The test command's reruns (tools/ctest-reruns.sh) on a tiny ctest project:
# a test that fails every time, one that fails once and one that fails twice
# before it passes. The closing lines must tell the failure from the two that
# passed on a run again, and the run must fail.
RERUN_PROJECT = '''cmake_minimum_required(VERSION 3.16)
project(planted NONE)
enable_testing()
add_test(NAME Planted.Passes COMMAND true)
add_test(NAME Planted.AlwaysFails COMMAND false)
foreach(fails 1 2)
  add_test(NAME Planted.Fails${fails}Time COMMAND sh -c
    "echo x >> ${CMAKE_BINARY_DIR}/runs${fails}; [ $(wc -l < ${CMAKE_BINARY_DIR}/runs${fails}) -gt ${fails} ]")
endforeach()
'''
RERUN_SCRIPT = '''. "$1/tools/ctest-reruns.sh"
status=0
ctest_with_reruns "Planted tests" "$3" "$2" -j2 >/dev/null || status=1
printf '%s' "$RERUN_REPORT"
echo "status $status"
'''


def run_rerun_cases():
    """The reruns once more (as the Wine tests') and up to twice more (as the
    serial block's)."""
    failed = 'that failed on their first run and on every run again: FAILED'
    passed = 'that failed on their first run and passed on a run again'
    cases = (('1', [failed, '   Planted.AlwaysFails', '   Planted.Fails2Time', passed, '   Planted.Fails1Time']),
             ('2', [failed, '   Planted.AlwaysFails', passed, '   Planted.Fails1Time', '   Planted.Fails2Time']))
    failures = []
    for tries, lines in cases:
        with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
            project, build = os.path.join(scratch, 'project'), os.path.join(scratch, 'build')
            os.makedirs(project)
            with open(os.path.join(project, 'CMakeLists.txt'), 'w', encoding='utf-8') as f:
                f.write(RERUN_PROJECT)
            done = subprocess.run(['cmake', '-S', project, '-B', build], capture_output=True, text=True)
            if done.returncode != 0:
                return verdict('the reruns\' closing lines', [f'the planted project did not configure: {done.stderr}'])
            done = subprocess.run(['bash', '-c', RERUN_SCRIPT, 'reruns', ROOT, build, tries], capture_output=True,
                                  text=True)
        want = [f'== Planted tests {line}' if line.startswith('that') else line for line in lines] + ['status 1']
        got = [line.split(' (see')[0] for line in done.stdout.splitlines()]
        if got != want:
            failures.append(f'the closing lines of reruns up to {tries} time(s) were\n{done.stdout}{done.stderr}'
                            f'where these were due:\n' + '\n'.join(want))
    return verdict('a failure among flaky tests, rerun', failures)


# Wine failing to start a program (an exit with nothing printed), planted
# with a stand-in for Wine's loader that fails so the first times it runs:
# tools/wine-run.sh tries it up to three times in all, writes each failed
# start to the death log, and fails only when none of them started.
WINE_STAND_IN = '''#!/bin/sh
echo x >> "$RUNS"
[ "$(wc -l < "$RUNS")" -gt "$FAILS" ] || exit 1
echo "[==========] 1 test from 1 test suite ran. (1 ms total)"
echo "[  PASSED  ] 1 test."
'''


def run_wine_start_cases():
    failures = []
    for fails, want_rc, want_deaths in ((2, 0, 2), (3, 1, 2)):
        with tempfile.TemporaryDirectory(prefix='test-checks-') as scratch:
            stand_in = os.path.join(scratch, 'wine')
            write_file(stand_in, WINE_STAND_IN)
            os.chmod(stand_in, 0o755)
            deaths = os.path.join(scratch, 'deaths.txt')
            env = dict(os.environ, WINEPREFIX=os.path.join(scratch, 'prefix'), DISPLAY=':planted',
                       GAME_WINE=stand_in, RUNS=os.path.join(scratch, 'runs'), FAILS=str(fails),
                       WINE_DEATH_LOG=deaths)
            env.pop('WINE_ENV_PID_CACHE', None)
            done = subprocess.run(['bash', os.path.join(ROOT, 'tools', 'wine-run.sh'), 'planted.exe'], env=env,
                                  capture_output=True, text=True)
            logged = 0
            if os.path.exists(deaths):
                with open(deaths, encoding='utf-8') as f:
                    logged = sum(1 for line in f if line.startswith('not-started'))
        if done.returncode != want_rc or logged != want_deaths:
            failures.append(f'a program not started {fails} time(s): exit {done.returncode} (due {want_rc}), '
                            f'{logged} failed start(s) logged (due {want_deaths})\n{done.stdout}{done.stderr}')
    return verdict('a program that Wine did not start, tried again', failures)


# The parts that need the Windows compilers, and those that need only the
# native tools: the test command starts the second before it installs the
# first, where their tools are there (tools/test.sh). The longest parts
# first in each (their compiles of both Windows forms, the planted cases), so
# that no long one starts last and runs alone.
WINDOWS_PARTS = (run_layout_case, run_kind_list_probes, run_one_place_probes, run_named_value_probes, run_probes)
NATIVE_PARTS = (run_cases, run_link_cases, run_build_case, run_flag_cases, run_rerun_cases, run_wine_start_cases,
                run_unity_case)
PART_SETS = {'all': WINDOWS_PARTS + NATIVE_PARTS, 'windows': WINDOWS_PARTS, 'native': NATIVE_PARTS}


def main(argv):
    from concurrent.futures import ThreadPoolExecutor
    which = 'all'
    if len(argv) == 2 and argv[0] == '--parts' and argv[1] in PART_SETS:
        which = argv[1]
    elif argv:
        print(__doc__, file=sys.stderr)
        return 2
    parts = PART_SETS[which]
    with ThreadPoolExecutor(max_workers=len(parts)) as pool:
        results = list(pool.map(lambda part: part(), parts))
    failures = [failure for found in results for failure in found]
    for failure in failures:
        print('FAILED: ' + failure)
    if failures:
        say(f'test-checks: {len(failures)} failure(s)')
        return 1
    said = {'all': '', 'windows': ' (the parts with the Windows compilers)',
            'native': ' (the parts with the native tools)'}[which]
    say(f'test-checks: every check fails on its planted faults and passes the tree{said}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
