#!/usr/bin/env python3
"""tools/check-layer-order over small trees that carry the repository's own
list of the game's folders, and over the repository itself."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(REPO, "tools", "check-layer-order")
CONVENTIONS = open(os.path.join(REPO, "CONVENTIONS.md"), encoding="utf-8").read()


def run(repo, *extra):
    p = subprocess.run([sys.executable, CHECK, "--repo", repo, *extra], capture_output=True, text=True)
    return p.returncode, p.stdout


def listed_folders():
    """The list as the check reads it, through a tree that has every folder."""
    head = CONVENTIONS.index("Folders of the game `prog/source/`")
    body = CONVENTIONS[head:].split("\n- ", 1)[0]
    return re.findall(r"`([a-z0-9_]+)/`", body[len("Folders of the game `prog/source/`"):])


def make_tree(root, folders, includes, exceptions=None, conventions=CONVENTIONS):
    """One header per folder; `includes` maps a folder to the folders whose
    header it includes."""
    with open(os.path.join(root, "CONVENTIONS.md"), "w", encoding="utf-8") as f:
        f.write(conventions)
    for d in folders:
        os.makedirs(os.path.join(root, "prog/source", d), exist_ok=True)
        with open(os.path.join(root, "prog/source", d, d + ".h"), "w", encoding="utf-8") as f:
            f.write("#pragma once\n")
            for to in includes.get(d, []):
                f.write(f'#include "{to}/{to}.h"\n')
    if exceptions is not None:
        os.makedirs(os.path.join(root, "tools"), exist_ok=True)
        with open(os.path.join(root, "tools", "layer-order-exceptions.txt"), "w", encoding="utf-8") as f:
            f.write("# still to mend\n" + "".join(f"{a} -> {b}\n" for a, b in exceptions))


def main():
    folders = listed_folders()
    if len(folders) < 10 or folders[0] != "cmn" or folders[-1] != "app":
        print(f"FAIL: the list read from CONVENTIONS.md: {folders}")
        return 1
    down = {"app": ["battle", "cmn"], "battle": ["cmn", "database"], "mode": ["system"]}
    # (name, folders, includes, exceptions, conventions, exit code, words the output must hold)
    cases = [
        ("a tree in order", folders, down, None, CONVENTIONS, 0, "keep their order"),
        ("a planted upward include", folders, {**down, "cmn": ["app"]}, None, CONVENTIONS, 1,
         'upward include cmn -> app: prog/source/cmn/cmn.h includes "app/app.h"'),
        ("an upward include one step up", folders, {"database": ["sound"]}, None, CONVENTIONS, 1,
         "upward include database -> sound"),
        ("a listed exception", folders, {"cmn": ["app"]}, [("cmn", "app")], CONVENTIONS, 0, "known upward include"),
        ("an exception no include needs", folders, down, [("cmn", "app")], CONVENTIONS, 1, "is no longer needed"),
        ("a folder missing from the list", folders + ["extra"], down, None, CONVENTIONS, 1,
         "prog/source/extra/ is not in CONVENTIONS.md's list"),
        ("a listed folder that is gone", [d for d in folders if d != "staffroll"], down, None, CONVENTIONS, 1,
         "lists prog/source/staffroll/, which does not exist"),
        ("no list", folders, down, None, "# Conventions\n", 2, "no list of prog/source's folders"),
    ]
    failed = 0
    for name, tree, includes, exceptions, conventions, want_code, want_words in cases:
        root = tempfile.mkdtemp(prefix="qel-layer-order.")
        try:
            make_tree(root, tree, includes, exceptions, conventions)
            code, out = run(root)
        finally:
            shutil.rmtree(root)
        if code != want_code or want_words not in out:
            print(f"FAIL: {name}: exit {code} (want {want_code}), output:\n{out}")
            failed += 1
        else:
            print(f"ok: {name}")
    code, out = run(REPO)
    if code != 0:
        print(f"FAIL: the repository's own tree: exit {code}\n{out}")
        failed += 1
    else:
        print("ok: the repository's own tree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
