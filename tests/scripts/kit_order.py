#!/usr/bin/env python3
"""The screen kit of src/core stands one way: each file builds only on the
files below it (docs/adding-a-screen.md, "The kit's layers"). Finds every
circle among the kit's files, by what they include and by what they call: a
file that names a function or class another kit file's header declares uses
that file, however the header reached it. Prints each circle and fails when
there is one; with --layers, prints the files in an order that builds up.

Usage: kit_order.py SRC_CORE_DIR [--layers]
"""
import os
import re
import sys

# The kit's files (a file: its .h and .cpp), from the lowest up.
KIT = [
    "ControlState",
    "KeyBox",
    "PageTabFocus",
    "ScreenKit",
]

NOT_NAMES = {"if", "while", "for", "return", "switch", "sizeof", "explicit", "operator", "Q_OBJECT", "signals", "emit"}


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def declared(core, name):
    """The functions and classes a kit header declares at namespace level
    (a member's name is its class's)."""
    path = os.path.join(core, name + ".h")
    if not os.path.exists(path):
        return set()
    text = without_comments(open(path, encoding="utf-8", errors="replace").read())
    text = "\n".join(l for l in text.splitlines() if not l.lstrip().startswith("#"))
    names = set()
    frames = []  # per open brace: whether it opened a namespace
    piece = ""  # the text since the last ; { or }
    for c in text:
        if c in "{};":
            if all(frames):
                for m in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", piece):
                    if piece[: m.start()].strip():
                        names.add(m.group(1))
                        break
                m = re.match(r"\s*(?:template\s*<[^>]*>\s*)?(?:class|struct|enum class|enum)\s+([A-Za-z_][A-Za-z0-9_]*)", piece)
                if m and c == "{":
                    names.add(m.group(1))
            if c == "{":
                frames.append(bool(re.match(r"\s*namespace\b", piece)))
            elif c == "}" and frames:
                frames.pop()
            piece = ""
        else:
            piece += c
    return names - NOT_NAMES


def included(text):
    return re.findall(r'#\s*include\s*"core/([A-Za-z0-9_]+)\.h"', text)


def reached_headers(core, text):
    """The core headers a file's includes bring, each with the header it
    included directly that brought it."""
    reached = {}
    for first in included(text):
        todo = [first]
        while todo:
            h = todo.pop()
            if h in reached:
                continue
            reached[h] = first
            path = os.path.join(core, h + ".h")
            if os.path.exists(path):
                todo += included(open(path, encoding="utf-8", errors="replace").read())
    return reached


def uses(core, kit):
    """file -> {used file: what of it (an include, or the names called)}."""
    names = {k: declared(core, k) for k in kit}
    graph = {k: {} for k in kit}
    for a in kit:
        for ext in (".h", ".cpp"):
            path = os.path.join(core, a + ext)
            if not os.path.exists(path):
                continue
            raw = open(path, encoding="utf-8", errors="replace").read()
            text = without_comments(raw)
            reached = reached_headers(core, raw)
            for b in kit:
                if a == b:
                    continue
                why = []
                if re.search(r'#\s*include\s*"core/' + re.escape(b) + r'\.h"', raw):
                    why.append("includes core/%s.h" % b)
                elif b in reached:
                    why.append("includes core/%s.h through core/%s.h" % (b, reached[b]))
                called = sorted(n for n in names[b] - names[a] if re.search(r"\b" + re.escape(n) + r"\b", text))
                if called:
                    why.append("calls " + ", ".join(called))
                if why:
                    graph[a].setdefault(b, []).append("%s%s %s" % (a, ext, "; ".join(why)))
    return graph


def circles(graph):
    """The strongly connected groups of more than one file (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in graph:
        if v not in index:
            visit(v)
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    core = sys.argv[1]
    missing = [k for k in KIT if not os.path.exists(os.path.join(core, k + ".h"))]
    if missing:
        print("kit files missing: " + ", ".join(missing))
        return 1
    graph = uses(core, KIT)
    found = circles(graph)
    for group in found:
        print("a circle among " + ", ".join(group) + ":")
        for a in group:
            for b in group:
                for why in graph[a].get(b, []):
                    print("  " + why)
    # Each kit file uses only files listed below it.
    upward = []
    for i, a in enumerate(KIT):
        for b in graph[a]:
            if KIT.index(b) > i:
                upward += graph[a][b]
    for why in upward:
        print("uses a file above it: " + why)
    if "--layers" in sys.argv:
        print(" < ".join(KIT))
    return 1 if found or upward else 0


if __name__ == "__main__":
    sys.exit(main())
