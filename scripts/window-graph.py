#!/usr/bin/env python3
"""How the window folders depend on each other, measured.

  scripts/window-graph.py [--build DIR] [--list]

Prints four figures:
  1. files outside src/shell/ that include a header of src/shell/;
  2. ordered pairs of window folders where the first includes a header of
     the second, and the unordered pairs that include each other both ways;
  3. the window units in the largest circle of symbol references: a unit
     refers to another when it needs a symbol the other defines; the largest
     strongly connected component of that graph, counted in window units;
  4. the units referred to most from other window folders (the hubs).
Figures 1 and 2 read the sources; 3 and 4 read the object files of a build
made without unity batches (a unity batch merges its units), by default
build-nounity/ (cmake -DKELVORA_UNITY=OFF). --list prints the shell includes
and the units of the circle.

Symbols: a unit's strong definitions (nm types T, D, B, R and the like) and
its undefined symbols; weak definitions (inline functions, template
instances) are every user's own and make no edge. The moc code of a folder
is one object (mocs_compilation): a symbol it defines belongs to the class
it is generated for, and is attributed to the unit that defines that class's
constructor; its own references (to the class's slots and bases) are left
out.
"""
import argparse
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
WINDOW_FOLDERS = ["editing", "loads", "scheme", "boards", "setup", "equipment",
                  "coefficients", "normbase", "reports", "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z]+)/([^"]+)"', re.M)


def sources(folder):
    base = os.path.join(SRC, folder)
    for name in sorted(os.listdir(base)):
        if name.endswith((".cpp", ".h")):
            yield os.path.join(folder, name)


def includes(path):
    with open(os.path.join(SRC, path), encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def shell_includes():
    found = []
    for folder in sorted(os.listdir(SRC)):
        if folder == "shell" or not os.path.isdir(os.path.join(SRC, folder)):
            continue
        for path in sources(folder):
            for target, header in includes(path):
                if target == "shell":
                    found.append((path, header))
    return found


def folder_pairs():
    edges = set()
    for folder in WINDOW_FOLDERS:
        for path in sources(folder):
            for target, _ in includes(path):
                if target != folder and target in WINDOW_FOLDERS:
                    edges.add((folder, target))
    both = {tuple(sorted(e)) for e in edges if (e[1], e[0]) in edges}
    return edges, both


def nm(path, *flags):
    out = subprocess.run(["nm", *flags, path], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2:
            yield parts[-2], parts[-1]


def demangle(symbols):
    if not symbols:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(symbols), check=True, capture_output=True,
                         text=True).stdout.splitlines()
    return dict(zip(symbols, out))


def object_units(build):
    """{unit: object file} of every library unit, and {folder: moc object}."""
    units, mocs = {}, {}
    for folder in sorted(os.listdir(SRC)):
        objdir = os.path.join(build, "src", folder, "CMakeFiles", f"kelvora_{folder}.dir")
        if not os.path.isdir(objdir):
            continue
        for name in sorted(os.listdir(objdir)):
            if name.endswith(".cpp.o"):
                units[f"{folder}/{name[:-2]}"] = os.path.join(objdir, name)
        moc = os.path.join(objdir, f"kelvora_{folder}_autogen", "mocs_compilation.cpp.o")
        if os.path.exists(moc):
            mocs[folder] = moc
    return units, mocs


STRONG = set("TDBRCG")  # text, data, bss, read-only, common, small data


def symbol_graph(build):
    units, mocs = object_units(build)
    if not units:
        sys.exit(f"no object files under {build}/src: build it without unity batches first "
                 "(cmake -B build-nounity -DKELVORA_UNITY=OFF && cmake --build build-nounity)")
    for src_unit in (os.path.join(folder, n) for folder in os.listdir(SRC)
                     if os.path.isdir(os.path.join(SRC, folder))
                     for n in os.listdir(os.path.join(SRC, folder)) if n.endswith(".cpp")):
        if src_unit not in units:
            print(f"note: {src_unit} has no object file in {build} (not built yet?)", file=sys.stderr)
    defined_by = {}
    needs = {}
    for unit, obj in units.items():
        for kind, sym in nm(obj, "--defined-only"):
            if kind.upper() in STRONG:
                defined_by.setdefault(sym, unit)
        needs[unit] = {sym for _, sym in nm(obj, "--undefined-only")}
    # The moc symbols of a class belong to the unit that constructs it.
    constructors = {}
    names = demangle(list(defined_by))
    for sym, unit in defined_by.items():
        m = re.match(r"^(.*)::([^:(]+)\(", names.get(sym, ""))
        if m and m.group(1).split("::")[-1] == m.group(2):
            constructors.setdefault(m.group(1), unit)
    for folder, obj in mocs.items():
        defined = [sym for kind, sym in nm(obj, "--defined-only") if kind.upper() in STRONG]
        for sym, name in demangle(defined).items():
            m = re.match(r"^(?:vtable for |typeinfo for |typeinfo name for )?(.*?)::", name)
            owner = constructors.get(m.group(1)) if m else None
            if owner and sym not in defined_by:
                defined_by[sym] = owner
    graph = {unit: set() for unit in units}
    for unit, syms in needs.items():
        for sym in syms:
            other = defined_by.get(sym)
            if other and other != unit:
                graph[unit].add(other)
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = 0
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == node:
                        break
                result.append(component)
    return result


def is_window(unit):
    return unit.split("/")[0] in WINDOW_FOLDERS


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-nounity"))
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    shell = shell_includes()
    files = sorted({path for path, _ in shell})
    folders = sorted({path.split("/")[0] for path in files})
    print(f"files outside shell/ including a shell header: {len(files)} "
          f"({len(shell)} includes, {len(folders)} folders)")
    if args.list:
        for path, header in shell:
            print(f"  {path}: shell/{header}")

    edges, both = folder_pairs()
    n = len(WINDOW_FOLDERS)
    print(f"ordered pairs of window folders, the first including the second: {len(edges)} of {n * (n - 1)}")
    print(f"pairs of window folders including each other both ways: {len(both)}")
    if args.list:
        for a, b in sorted(both):
            print(f"  {a} <-> {b}")

    graph = symbol_graph(args.build)
    windows = [u for u in graph if is_window(u)]
    largest = max(strongly_connected(graph), key=lambda c: sum(map(is_window, c)))
    in_circle = sorted(u for u in largest if is_window(u))
    print(f"window units in the largest circle of symbol references: {len(in_circle)} of {len(windows)}")
    if args.list:
        for unit in in_circle:
            print(f"  {unit}")

    referred = collections.Counter()
    for unit, others in graph.items():
        if not is_window(unit):
            continue
        for other in others:
            if is_window(other) and other.split("/")[0] != unit.split("/")[0]:
                referred[other] += 1
    print("units referred to by most units of other window folders:")
    for unit, count in referred.most_common(5):
        print(f"  {unit}: {count}")


if __name__ == "__main__":
    main()
