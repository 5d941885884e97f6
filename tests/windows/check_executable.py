#!/usr/bin/env python3
"""ORVANUME.exe as Windows loads it: a GUI executable for its machine (i686,
or x86_64 for the 64-bit build) that imports
only the system's own DLLs (read with objdump -p), and whose resource
section holds exactly the resources the script compiles to, byte for byte
(both dialogs, the string, the bitmaps, the icon, the version block and the
manifest); and a build that compiled nothing of the stand-in or its hosts.

  check_executable.py --exe ORVANUME.exe --machine i686|x86_64 --res orvanume.res --objdump OBJDUMP
                      --compile-commands compile_commands.json --source-dir DIR
"""

import argparse
import json
import os
import re
import struct
import subprocess
import sys

# What Windows itself provides; msvcrt.dll is the C runtime every version ships.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "msvcrt.dll"}

RT_ICON, RT_BITMAP, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = \
    3, 2, 5, 6, 14, 16, 24
ENGLISH_US = 0x409
# By machine: the header's machine field, the optional header's magic and the
# format's name.
MACHINES = {"i686": (0x14C, 0x10B, "PE32"), "x86_64": (0x8664, 0x20B, "PE32+")}
# Where the optional header's data directories start, by its magic.
DATA_DIRECTORIES = {0x10B: 96, 0x20B: 112}
# (type, name) of every resource the program needs; the string table block
# that holds string 101 is block 101 / 16 + 1.
REQUIRED = {(RT_DIALOG, 100), (RT_DIALOG, 102), (RT_STRING, 7), (RT_BITMAP, 129),
            (RT_BITMAP, 161), (RT_BITMAP, 163), (RT_GROUP_ICON, 128), (RT_VERSION, 1),
            (RT_MANIFEST, 1)}


class Failure(Exception):
    pass


def read_res(data):
    """{(type, name, language): bytes} of a compiled .res file."""
    def name_or_id(at):
        if struct.unpack_from("<H", data, at)[0] == 0xFFFF:
            return struct.unpack_from("<H", data, at + 2)[0], at + 4
        end = at
        while struct.unpack_from("<H", data, end)[0] != 0:
            end += 2
        return data[at:end].decode("utf-16-le"), end + 2

    resources = {}
    at = 0
    while at < len(data):
        data_size, header_size = struct.unpack_from("<II", data, at)
        kind, after = name_or_id(at + 8)
        name, after = name_or_id(after)
        after = (after + 3) & ~3
        _, _, language = struct.unpack_from("<IHH", data, after)
        body = data[at + header_size:at + header_size + data_size]
        if kind != 0:  # the first, empty entry only marks the file as 32-bit
            resources[(kind, name, language)] = body
        at = (at + header_size + data_size + 3) & ~3
    return resources


class PortableExecutable:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise Failure("no MZ header")
        pe, = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise Failure("no PE signature")
        machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic, = struct.unpack_from("<H", data, optional)
        self.machine, self.magic = machine, magic
        self.subsystem, = struct.unpack_from("<H", data, optional + 68)
        if magic not in DATA_DIRECTORIES:
            raise Failure(f"optional header magic {magic:#x} is neither PE32's nor PE32+'s")
        self.resource_rva, self.resource_size = \
            struct.unpack_from("<II", data, optional + DATA_DIRECTORIES[magic] + 2 * 8)
        self.sections = []
        for n in range(sections):
            at = optional + optional_size + 40 * n
            virtual_size, virtual_address, raw_size, raw_at = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((virtual_address, max(virtual_size, raw_size), raw_at))

    def at_rva(self, rva):
        for virtual_address, size, raw_at in self.sections:
            if virtual_address <= rva < virtual_address + size:
                return raw_at + rva - virtual_address
        raise Failure(f"RVA {rva:#x} is in no section")

    def resources(self):
        """{(type, name, language): bytes} of the resource section."""
        if not self.resource_rva:
            return {}
        base = self.at_rva(self.resource_rva)
        data = self.data

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
            for n in range(named + numbered):
                name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * n)
                if name & 0x80000000:
                    at = base + (name & 0x7FFFFFFF)
                    length, = struct.unpack_from("<H", data, at)
                    name = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield name, target

        found = {}
        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for language, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", data, base + leaf)
                    at = self.at_rva(rva)
                    found[(kind, name, language)] = data[at:at + size]
        return found


def imported_dlls(objdump, exe):
    done = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Failure(f"{objdump} -p failed: {done.stderr.strip()}")
    return sorted(re.findall(r"^\s*DLL Name: (\S+)$", done.stdout, re.M))


def stand_in_sources(compile_commands, source_dir):
    """The files of platform/win32 and platform/host that the build compiled."""
    with open(compile_commands) as f:
        compiled = [os.path.realpath(entry["file"]) for entry in json.load(f)]
    stand_in = [os.path.realpath(os.path.join(source_dir, "platform", folder)) + os.sep
                for folder in ("win32", "host")]
    return sorted(path for path in compiled if any(path.startswith(p) for p in stand_in))


def check(options):
    foreign = stand_in_sources(options.compile_commands, options.source_dir)
    if foreign:
        raise Failure(f"the Windows build compiles the stand-in: {', '.join(foreign)}")
    with open(options.exe, "rb") as f:
        exe = PortableExecutable(f.read())
    machine, magic, format_name = MACHINES[options.machine]
    if (exe.machine, exe.magic) != (machine, magic):
        raise Failure(f"machine {exe.machine:#x} with optional header magic {exe.magic:#x}, "
                      f"not {options.machine}'s {machine:#x} with {format_name}'s {magic:#x}")
    if exe.subsystem != 2:
        raise Failure(f"subsystem {exe.subsystem}, not the Windows GUI's 2")

    dlls = imported_dlls(options.objdump, options.exe)
    if not dlls:
        raise Failure("objdump lists no imported DLL")
    foreign = [dll for dll in dlls if dll.lower() not in SYSTEM_DLLS]
    if foreign:
        raise Failure(f"imports DLLs that Windows does not provide: {', '.join(foreign)}")

    with open(options.res, "rb") as f:
        compiled = read_res(f.read())
    carried = exe.resources()
    missing = sorted(map(str, compiled.keys() - carried.keys()))
    extra = sorted(map(str, carried.keys() - compiled.keys()))
    if missing or extra:
        raise Failure(f"resources missing: {missing or 'none'}; not in the script: {extra or 'none'}")
    changed = sorted(str(key) for key in compiled if compiled[key] != carried[key])
    if changed:
        raise Failure(f"resources whose bytes differ from the compiled script: {changed}")
    absent = REQUIRED - {(kind, name) for kind, name, language in carried if language == ENGLISH_US}
    if absent:
        raise Failure(f"no U.S. English resource for (type, name) {sorted(absent)}")
    if not any(kind == RT_ICON for kind, _, _ in carried):
        raise Failure("the icon group has no images")
    print(f"{options.exe}: {format_name} GUI for {options.machine}, imports {', '.join(dlls)}, "
          f"carries the script's {len(carried)} resources unchanged")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--machine", required=True, choices=sorted(MACHINES))
    parser.add_argument("--res", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--compile-commands", required=True)
    parser.add_argument("--source-dir", required=True)
    try:
        check(parser.parse_args())
    except (Failure, OSError, ValueError, KeyError, struct.error, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
