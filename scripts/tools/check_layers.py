#!/usr/bin/env python3
"""Fails when folders of the tree include each other, directly or through other folders.

A folder is the directory that holds a file (platform/core, platform/components/controls, src/views ...).
The folders must form layers: the graph of "a file here includes a file there" has no cycle, and
nothing under platform/ includes anything under src/. Prints every cycle it finds.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TOPS = ("platform", "src")


def folders_graph(root):
    edges = {}
    for top in TOPS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                here = os.path.relpath(dirpath, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for inc in INCLUDE.findall(text):
                    # Includes are written from the repository root or from src/ (views/..., tipi/...).
                    for base in ("", "src"):
                        target = os.path.join(root, base, inc)
                        if os.path.isfile(target):
                            there = os.path.relpath(os.path.dirname(target), root)
                            if there != here:
                                edges.setdefault(here, {}).setdefault(there, path)
                            break
    return edges


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in list(edges):
        if v not in index:
            visit(v)
    return out


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    edges = folders_graph(root)
    bad = False
    for here, targets in sorted(edges.items()):
        for there, path in sorted(targets.items()):
            if here.startswith("platform") and there.startswith("src"):
                print(f"{here} includes {there} ({os.path.relpath(path, root)}): platform must not reach into src")
                bad = True
    for comp in cycles(edges):
        bad = True
        print("folders that include each other: " + ", ".join(comp))
        members = set(comp)
        for here in comp:
            for there, path in sorted(edges.get(here, {}).items()):
                if there in members:
                    print(f"  {here} -> {there} ({os.path.relpath(path, root)})")
    if bad:
        return 1
    print(f"{len(edges)} folders, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
