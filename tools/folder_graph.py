#!/usr/bin/env python3
"""Prints the include graph between the folders of engine/ and game/ and fails on a cycle.

Each folder is a node: a file's own folder (engine/ui, engine/backend/sdl, game/board/levelfile);
an edge A -> B says some file in A includes a header of B. Files directly in engine/ or game/
(the set-up that calls every folder) are the top of their tree and left out, as is a folder's
use of itself.

It also holds each folder to one registration function: a folder that declares component types
defines exactly one `void registerXTypes(Registry&)`, and no folder defines two; and it keeps
the drive protocol on top of the engine: no other folder of engine/ includes engine/drive (its
commands reach the services, never the other way round; the game above may include it).

Exits 1 naming each cycle and each folder off those rules, 0 when all is well.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
COMPONENT = re.compile(r'^\s*TESSAVEL_COMPONENT\(\w+\)')
REGISTRATION = re.compile(r'^\s*void\s+(register\w*Types)\s*\(\s*Registry\s*&\s*\w*\s*\)\s*\{')
TREES = ("engine", "game")
# Folders that sit on top of their tree: no other folder of the same tree includes them.
TOPS = ("engine/drive",)


def folder_of(path):
    folder = os.path.dirname(path)
    return folder if folder not in TREES and folder.split("/")[0] in TREES else None


def read_graph(root):
    """The folder graph, and per folder whether it declares components and the registration
    functions its sources define."""
    graph, components, registrations = {}, set(), {}
    for tree in TREES:
        for dirpath, _, files in os.walk(os.path.join(root, tree)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                src = folder_of(os.path.relpath(path, root))
                if src is None:
                    continue
                graph.setdefault(src, set())
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        if COMPONENT.match(line):
                            components.add(src)
                        r = REGISTRATION.match(line)
                        if r and name.endswith((".cpp", ".cc")):
                            registrations.setdefault(src, []).append(f"{r.group(1)} ({name})")
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        dst = folder_of(m.group(1))
                        if dst is not None and dst != src:
                            graph[src].add(dst)
                            graph.setdefault(dst, set())
    return graph, components, registrations


def registration_faults(components, registrations):
    faults = []
    for folder in sorted(components | set(registrations)):
        found = registrations.get(folder, [])
        if len(found) > 1:
            faults.append(f"{folder}: {len(found)} registration functions: {', '.join(found)}")
        elif folder in components and not found:
            faults.append(f"{folder}: declares components but has no registration function")
    return faults


def top_faults(graph):
    faults = []
    for top in TOPS:
        tree = top.split("/")[0]
        for folder in sorted(graph):
            if top in graph[folder] and folder.split("/")[0] == tree and not folder.startswith(top + "/"):
                faults.append(f"{folder} includes {top}, which sits on top of {tree}/")
    return faults


def strongly_connected(graph):
    # Tarjan's algorithm, iterative so a deep graph cannot overflow the stack.
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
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
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return sorted(result)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."),
                        help="the source tree (default: this script's project)")
    args = parser.parse_args()
    graph, components, registrations = read_graph(args.root)
    for node in sorted(graph):
        print(f"{node} -> {', '.join(sorted(graph[node])) or '(nothing)'}")
    cycles = strongly_connected(graph)
    for cycle in cycles:
        members = set(cycle)
        edges = [f"{a} -> {b}" for a in cycle for b in sorted(graph[a]) if b in members]
        print(f"cycle: {' , '.join(cycle)} ({'; '.join(edges)})", file=sys.stderr)
    faults = registration_faults(components, registrations)
    for fault in faults:
        print(f"registration: {fault}", file=sys.stderr)
    tops = top_faults(graph)
    for fault in tops:
        print(f"on top: {fault}", file=sys.stderr)
    return 1 if cycles or faults or tops else 0


if __name__ == "__main__":
    sys.exit(main())
