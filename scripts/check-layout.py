#!/usr/bin/env python3
"""Checks the walls between the folders of the tree.

  scripts/check-layout.py [ROOT]

The rules are the table "Which folder may include which" of
docs/architecture.md, read from the page itself: each row names a folder, the
folders it may include (in backticks) and, after a semicolon, the system
libraries only it may include; the sentence naming "the test backends" names
those. Every #include of every C++ file is resolved to a file of the tree (a
header the build configures, name.h, to its template name.h.in) or taken as
a system header, and checked against the rules; then the includes
are searched for circles, between modules (a header with its source is one
module) and between folders. Each break is printed as file:line: reason, and
the exit status is 1 when there is any.
"""

import os
import re
import sys

RULES_PAGE = "docs/architecture.md"
RULES_HEADING = "## Which folder may include which"

# The system libraries a row may name, by the headers they are included by.
SYSTEM_LIBRARIES = {
    "SDL": re.compile(r"^SDL"),
    "Xlib": re.compile(r"^X11/"),
    "curses": re.compile(r"^(n?curses|ncursesw/|term\.h$)"),
    "emscripten": re.compile(r"^emscripten"),
}
INTRINSICS = re.compile(r"^[a-z0-9]*intrin\.h$")
TABLE_ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|\s*$")
TICKED = re.compile(r"`([^`]+)`")

# Filled from the page by read_rules: which folders each folder may include
# besides its own (a folder's private headers, those outside an include/
# directory, are seen only by the folder itself and the folders below it; a
# test folder, tests/, is below the folder it tests and may also use the test
# backends), the test backends, the system libraries each folder may include,
# and the folders that use the C++ standard library only.
FOLDER_RULES = {}
TEST_BACKENDS = []
LIBRARY_FOLDERS = {}
STANDARD_ONLY = []


def read_rules(root):
    with open(os.path.join(root, RULES_PAGE), encoding="utf-8") as page:
        text = page.read()
    if RULES_HEADING not in text:
        sys.exit(f"check-layout: {RULES_PAGE} has no section \"{RULES_HEADING[3:]}\"")
    section = text.split(RULES_HEADING, 1)[1].split("\n## ", 1)[0]
    for line in section.splitlines():
        row = TABLE_ROW.match(line)
        if not row or row.group(1) == "---":
            continue
        folder, rule = row.group(1), row.group(2)
        folders, _, libraries = rule.partition(";")
        FOLDER_RULES[folder] = TICKED.findall(folders)
        for name in re.split(r"[,\s]+", libraries.strip()):
            if name:
                if name not in SYSTEM_LIBRARIES:
                    sys.exit(f"check-layout: {RULES_PAGE}: the row of {folder} names {name}, no library known here")
                LIBRARY_FOLDERS.setdefault(name, []).append(folder)
        if "standard library only" in folders:
            STANDARD_ONLY.append(folder)
    backends = re.search(r"the test backends \(([^)]*)\)", section)
    if not FOLDER_RULES or not backends:
        sys.exit(f"check-layout: no rules table or no test backends in {RULES_PAGE}")
    TEST_BACKENDS.extend(TICKED.findall(backends.group(1)))


def may_use_library(folder, name):
    """A library is for the folders whose row names it, their tests, and the
    tests of the folders above them."""
    tested = tested_folder(folder)
    return any(is_below(folder, owner) or (tested and is_below(owner, tested))
               for owner in LIBRARY_FOLDERS.get(name, []))


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".cpp", ".h.in")
CONFIGURED = ".in"
SKIPPED_DIRS = {".git", "build", "node_modules"}


def folder_of(path):
    """The folder a file belongs to for the rules: its library folder, with
    tests/ folders as folders of their own."""
    parts = path.split("/")
    if "include" in parts:
        parts = parts[: parts.index("include")] + ["x"]
    directory = parts[:-1]
    if "tests" in directory:
        return "/".join(directory[: directory.index("tests") + 1])
    while directory:
        name = "/".join(directory)
        if name in FOLDER_RULES:
            return name
        directory = directory[:-1]
    return ""


def is_public(path):
    return "/include/" in path


def tested_folder(folder):
    return folder[: -len("/tests")] if folder.endswith("/tests") else None


def is_below(folder, ancestor):
    return folder == ancestor or folder.startswith(ancestor + "/")


def may_include(includer, target, public):
    """Whether a file of folder includer may include a header of folder target."""
    if target == includer:
        return True
    tested = tested_folder(includer)
    if not public:
        if is_below(includer, target):
            return True
        if tested and is_below(target, tested):
            return True
        return target.endswith("/tests") and target in FOLDER_RULES.get(includer, [])
    if is_below(includer, target):
        return True
    if tested:
        if is_below(target, tested) or target in TEST_BACKENDS:
            return True
        return may_include(tested, target, public)
    return target in FOLDER_RULES.get(includer, [])


def module_of(path):
    """A header and its source are one module: folder/name."""
    name = os.path.basename(path).removesuffix(CONFIGURED)
    return folder_of(path) + "/" + os.path.splitext(name)[0]


def find_circles(edges):
    """Strongly connected components with more than one node (Tarjan)."""
    index, low, on_stack, stack, circles = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(edges.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return circles


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    read_rules(root)
    files = []
    for directory, subdirs, names in os.walk(root):
        subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                files.append(os.path.relpath(os.path.join(directory, name), root))
    known = set(files)
    include_roots = sorted({p[: p.index("/include/") + len("/include/")] for p in files if is_public(p)})
    by_name = {}
    for path in files:
        if not is_public(path):
            by_name.setdefault(os.path.basename(path), []).append(path)

    def resolve(includer, text):
        candidates = [os.path.normpath(os.path.join(os.path.dirname(includer), text))]
        candidates += [base + text for base in include_roots]
        for candidate in candidates:
            if candidate in known:
                return candidate
            if candidate + CONFIGURED in known:
                return candidate + CONFIGURED
        # A private header reached through a target's private include directory.
        matches = [p for p in by_name.get(os.path.basename(text), []) if p.endswith("/" + text) or p == text]
        if len(matches) == 1:
            return matches[0]
        return None

    breaks = []
    module_edges, folder_edges, module_files = {}, {}, {}
    for path in files:
        folder = folder_of(path)
        if (tested_folder(folder) or folder) not in FOLDER_RULES:
            # A folder without a row would pass every check unseen.
            breaks.append(f"{path}: its folder has no row in the rules table of {RULES_PAGE}")
        module_files.setdefault(module_of(path), set()).add(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            lines = source.read().splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, text = match.groups()
            where = f"{path}:{number}"
            target = resolve(path, text) if kind == '"' else None
            if target is None:
                if kind == '"':
                    breaks.append(f"{where}: \"{text}\" is no header of the tree")
                    continue
                for name, pattern in SYSTEM_LIBRARIES.items():
                    if pattern.search(text) and not may_use_library(folder, name):
                        owners = ", ".join(LIBRARY_FOLDERS.get(name, [])) or "no folder"
                        breaks.append(f"{where}: <{text}> belongs to {name}; only {owners} (and tests) may include {name}")
                if folder in STANDARD_ONLY and ("." in text and not INTRINSICS.match(text) or "/" in text):
                    breaks.append(f"{where}: <{text}> is not a C++ standard header; {folder} uses the standard library only")
                continue
            target_folder = folder_of(target)
            public = is_public(target)
            if not may_include(folder, target_folder, public):
                rule = FOLDER_RULES.get(tested_folder(folder) or folder, [])
                allowed = ", ".join(rule) if rule else "no other folder"
                what = "a public header" if public else "a private header"
                breaks.append(f"{where}: \"{text}\" is {what} of {target_folder}; "
                              f"{folder} may include {allowed}")
            source_module, target_module = module_of(path), module_of(target)
            if source_module != target_module:
                module_edges.setdefault(source_module, set()).add(target_module)
            if folder != target_folder:
                folder_edges.setdefault(folder, set()).add(target_folder)

    for circle in find_circles(module_edges):
        breaks.append("include circle between modules: " + " <-> ".join(circle))
    for circle in find_circles(folder_edges):
        breaks.append("include circle between folders: " + " <-> ".join(circle))

    for line in breaks:
        print(line)
    print(f"check-layout: {len(files)} files, {len(breaks)} break(s)")
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main())
