#!/usr/bin/env python3
"""Checks the include rules of the source tree's layers.

- A folder never includes a higher one: framework < app < model < refdata,
  scoring < reportengine < masterdata, setup, entry, reports, finals, displays,
  links, exchange < program. Folders of one rank may include each other, but
  never in a loop.
- A core file (outside a ui/ folder and outside program/) includes no ui/
  header and no Qt Widgets header: windows live in the ui/ libraries.

Usage: check-layers.py [SRC_DIR]   (default: the src/ beside this script)
       check-layers.py --self-test  (shows the check catching each rule)
Prints one line per broken rule (file, line, include, rule) and exits 1 when
any rule breaks.
"""
import os
import re
import sys
import tempfile

# The design's layer order; folders on one line share a rank.
RANKS = [
    ["framework"],
    ["app"],
    ["model"],
    ["refdata", "scoring"],
    ["reportengine"],
    ["masterdata", "setup", "entry", "reports", "finals", "displays", "links", "exchange"],
    ["program"],
]
RANK = {folder: rank for rank, folders in enumerate(RANKS) for folder in folders}
TOP = "program"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".cxx")


def widget_headers():
    """The header names of Qt Widgets, read from the installed module."""
    names = set()
    for root in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets",
                 "/usr/include/aarch64-linux-gnu/qt6/QtWidgets"):
        if os.path.isdir(root):
            names.update(n for n in os.listdir(root) if n.startswith("Q") and "." not in n)
    # Without the headers installed, the usual ones still count.
    names.update({"QWidget", "QDialog", "QMainWindow", "QApplication", "QMessageBox", "QLabel",
                  "QLineEdit", "QPushButton", "QTableView", "QTreeWidget", "QAction"})
    names.discard("QtWidgets")
    return names


def is_widget_include(path, widgets):
    if path.startswith("QtWidgets/") or path == "QtWidgets":
        return True
    return path in widgets


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(root, name)


def check(src):
    widgets = widget_headers()
    problems = []
    edges = {}  # (from folder, to folder) -> first "file:line" that makes it
    for path in source_files(src):
        rel = os.path.relpath(path, src).replace(os.sep, "/")
        parts = rel.split("/")
        folder = parts[0]
        if folder not in RANK:
            problems.append(f"{rel}: folder '{folder}' is not in the layer order")
            continue
        core = folder != TOP and "ui" not in parts[1:-1]
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                where = f"{rel}:{number}"
                if kind == "<":
                    if core and is_widget_include(target, widgets):
                        problems.append(f"{where}: includes <{target}>: a core file may not include a Qt "
                                        f"Widgets header (windows belong in a ui/ folder)")
                    continue
                tparts = target.split("/")
                if len(tparts) < 2 or tparts[0] not in RANK:
                    continue
                tfolder = tparts[0]
                if core and "ui" in tparts[1:-1]:
                    problems.append(f"{where}: includes \"{target}\": a core file may not include a "
                                    f"ui/ header")
                if RANK[tfolder] > RANK[folder]:
                    problems.append(f"{where}: includes \"{target}\": {folder} may not include the "
                                    f"higher layer {tfolder}")
                elif tfolder != folder:
                    edges.setdefault((folder, tfolder), where)
    problems.extend(loops(edges))
    return problems


def loops(edges):
    """One line per loop between folders, naming an include of each step."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    found = []
    seen_cycles = set()

    def walk(node, stack):
        for nxt in sorted(graph.get(node, ())):
            if nxt in stack:
                cycle = stack[stack.index(nxt):] + [nxt]
                key = frozenset(cycle)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    steps = ", ".join(f"{x} -> {y} ({edges[(x, y)]})" for x, y in zip(cycle, cycle[1:]))
                    found.append(f"loop between folders: {steps}")
            elif len(stack) < len(RANK):
                walk(nxt, stack + [nxt])

    for start in sorted(graph):
        walk(start, [start])
    return found


def self_test():
    cases = [
        ("model/a.cpp", '#include "program/vinter_main_form.h"\n',
         'model/a.cpp:1: includes "program/vinter_main_form.h": model may not include the higher layer program'),
        ("app/b.cpp", "#include <QDialog>\n",
         "app/b.cpp:1: includes <QDialog>: a core file may not include a Qt Widgets header"),
        ("scoring/c.h", '\n#include "app/ui/db_grid.h"\n',
         'scoring/c.h:2: includes "app/ui/db_grid.h": a core file may not include a ui/ header'),
        ("setup/d.cpp", '#include "entry/e.h"\n', None),
        ("entry/e.h", '#include "setup/d.h"\n', "loop between folders: entry -> setup (entry/e.h:1), setup -> entry"),
        ("app/ui/f.cpp", '#include <QDialog>\n#include "app/ui/g.h"\n', None),
        ("program/h.cpp", '#include <QMainWindow>\n#include "exchange/x/ui/y.h"\n', None),
    ]
    failed = 0
    with tempfile.TemporaryDirectory() as src:
        for rel, text, _ in cases:
            os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
        problems = check(src)
        for rel, _, expected in cases:
            mine = [p for p in problems if p.startswith(rel) or (expected and expected.startswith("loop")
                                                                   and p.startswith("loop"))]
            if expected is None:
                if any(p.startswith(rel) for p in problems):
                    print(f"self-test: {rel} was reported but breaks no rule: {mine}")
                    failed += 1
            elif not any(p.startswith(expected) for p in mine):
                print(f"self-test: expected '{expected}', got {mine}")
                failed += 1
    print("self-test: " + ("failed" if failed else "every rule caught"))
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include rule(s) broken")
        return 1
    print("include rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
