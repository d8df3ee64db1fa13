#!/usr/bin/env python3
"""src/core stands one way: each of its files builds only on the files of its
own layer and the layers below it, and no files use each other in a circle.
The layers are the table under "The kit's layers" in docs/adding-a-screen.md
(the lowest first); every file of src/core (a file: its .h and .cpp, those of
its subfolders named with the folder, "print/PrintModule") stands in one of
them. A file uses another by what it includes (however a header reached it)
and by what it calls: a function or class another file's header declares,
named in the file's text.

Prints each circle, each use of a higher layer and each file in no layer (or
listed but missing), and fails on any; with --layers, prints the layers.

Usage: kit_order.py SRC_CORE_DIR LAYERS_DOC [--layers]
"""
import os
import re
import sys

HEADING = "The kit's layers"

NOT_NAMES = {"if", "while", "for", "return", "switch", "sizeof", "explicit", "operator", "Q_OBJECT", "signals", "emit"}


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def read(core, name, ext):
    path = os.path.join(core, name + ext)
    if not os.path.exists(path):
        return None
    return open(path, encoding="utf-8", errors="replace").read()


def core_files(core):
    """Every file of the folder and its subfolders, by name without extension."""
    found = set()
    for folder, _, names in os.walk(core):
        for n in names:
            if n.endswith((".h", ".cpp")):
                found.add(os.path.relpath(os.path.join(folder, os.path.splitext(n)[0]), core).replace(os.sep, "/"))
    return found


def declared(text, defined_only=False):
    """The functions and classes a text declares at namespace level (a
    member's name is its class's), or with defined_only those it defines
    there (with a body): {name: True for a function}."""
    if text is None:
        return {}
    text = without_comments(text)
    # Preprocessor lines, and macros standing alone without a semicolon
    # (Q_DECLARE_LOGGING_CATEGORY(x)), end no declaration.
    text = "\n".join(l for l in text.splitlines()
                     if not l.lstrip().startswith("#") and not re.match(r"\s*Q_[A-Z_]+\(.*\)\s*$", l))
    names = {}
    frames = []  # per open brace: whether it opened a namespace
    piece = ""  # the text since the last ; { or }
    for c in text:
        if c in "{};":
            if all(frames):
                # The first name called in the piece, with something before it
                # (a return type) and no "=" (a variable's initialiser).
                m = re.search(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", piece)
                if m and piece[: m.start()].strip() and "=" not in piece[: m.start()] and (c == "{" or not defined_only):
                    names[m.group(1)] = True
                m = re.match(r"\s*(?:template\s*<[^>]*>\s*)?(?:class|struct|enum class|enum)\s+([A-Za-z_][A-Za-z0-9_]*)", piece)
                if m and c == "{":
                    names[m.group(1)] = False
                m = re.match(r"\s*using\s+([A-Za-z_][A-Za-z0-9_]*)\s*=", piece)
                if m and c == ";" and not defined_only:
                    names[m.group(1)] = False
            if c == "{":
                frames.append(bool(re.match(r"\s*(?:inline\s+)?namespace\b", piece)))
            elif c == "}" and frames:
                frames.pop()
            piece = ""
        else:
            piece += c
    for n in NOT_NAMES:
        names.pop(n, None)
    return names


def included(text):
    return re.findall(r'#\s*include\s*"core/([A-Za-z0-9_/]+)\.h"', text)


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
            header = read(core, h, ".h")
            if header is not None:
                todo += included(header)
    return reached


def named(name, function, text):
    """Whether the text names it as ours: not as a member (x.name, x->name)
    nor in another namespace (Qt::Dialog); a function called or taken by
    its address."""
    before = r"(?:(?<![\w.>:])|(?<=wms::))"
    if function:
        return re.search(before + re.escape(name) + r"\s*\(", text) or re.search(r"&\s*" + re.escape(name) + r"\b", text)
    return re.search(before + re.escape(name) + r"\b", text)


def uses(core, files):
    """file -> {used file: what of it (an include, or the names called)}."""
    names = {f: declared(read(core, f, ".h")) for f in files}
    defined = {f: set(declared(read(core, f, ".cpp"), defined_only=True)) for f in files}
    graph = {f: {} for f in files}
    for a in files:
        for ext in (".h", ".cpp"):
            raw = read(core, a, ext)
            if raw is None:
                continue
            text = without_comments(raw)
            direct = set(included(raw))
            reached = reached_headers(core, raw)
            for b in files:
                if a == b:
                    continue
                why = []
                if b in direct:
                    why.append("includes core/%s.h" % b)
                elif b in reached:
                    why.append("includes core/%s.h through core/%s.h" % (b, reached[b]))
                # A name the file defines itself is its own (a helper of the
                # same name); so is one its header declares too, unless the
                # other file defines it (a declaration copied to reach it).
                called = sorted(n for n, function in names[b].items()
                                if n not in defined[a] and (n not in names[a] or n in defined[b])
                                and named(n, function, text))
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

    sys.setrecursionlimit(max(1000, 10 * len(graph)))
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def layers_of(doc):
    """The layers of the table under the heading, the lowest first: [(name, [files])]."""
    lines = open(doc, encoding="utf-8").read().splitlines()
    at = next((i for i, l in enumerate(lines) if l.lstrip().startswith("#") and HEADING in l), None)
    if at is None:
        return None
    layers, in_table = [], False
    for line in lines[at + 1:]:
        if line.lstrip().startswith("#"):
            break
        if not line.strip().startswith("|"):
            if in_table:
                break
            continue
        in_table = True
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or set(cells[0]) <= set("-: ") or cells[0].lower() == "layer":
            continue
        layers.append((cells[0], re.findall(r"`([A-Za-z0-9_/]+)`", cells[1])))
    return layers


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) < 2:
        print(__doc__)
        return 2
    core, doc = args[0], args[1]
    layers = layers_of(doc)
    if not layers:
        print("%s: no table of layers under a heading \"%s\"" % (doc, HEADING))
        return 1
    files = core_files(core)
    layer = {}
    problems = []
    for i, (name, listed) in enumerate(layers):
        for f in listed:
            if f in layer:
                problems.append("%s stands in two layers: %s and %s" % (f, layers[layer[f]][0], name))
            layer[f] = i
            if f not in files:
                problems.append("%s (layer %s) is no file of %s" % (f, name, core))
    for f in sorted(files - set(layer)):
        problems.append("%s stands in no layer: put it in the lowest layer of %s that holds every file it uses" % (f, doc))
    graph = uses(core, sorted(files))
    for group in circles(graph):
        problems.append("a circle among " + ", ".join(group) + ":\n" + "\n".join(
            "  " + why for a in group for b in group for why in graph[a].get(b, [])))
    for a in sorted(graph):
        for b in sorted(graph[a]):
            if a in layer and b in layer and layer[b] > layer[a]:
                for why in graph[a][b]:
                    problems.append("uses a higher layer (%s uses %s of %s): %s" % (layers[layer[a]][0], b, layers[layer[b]][0], why))
    for p in problems:
        print(p)
    if "--layers" in sys.argv:
        for name, listed in layers:
            print("%s: %s" % (name, " ".join(listed)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
