#!/usr/bin/env python3
"""Writes the built-in template with every pool grown to ENTRIES entries, for measuring the window
on big templates: big-template.py KVILO_CLI ENTRIES OUT.json

The entries repeat the built-in ones with a number after each word, so the template stays valid,
without warnings, and its words distinct."""

import json
import subprocess
import sys


def numbered(value, n):
    if isinstance(value, str):
        return value if n == 0 else f"{value} {n}"
    if isinstance(value, list):
        return [numbered(v, n) for v in value]
    return value


def grown(pool, entries):
    return [numbered(pool[i % len(pool)], i // len(pool)) for i in range(entries)]


def main():
    cli, entries, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    tpl = json.loads(subprocess.run([cli, "template"], check=True, capture_output=True).stdout)
    tpl["questions"] = grown(tpl["questions"], entries)
    for level in ("level1", "level2"):
        for key, value in tpl[level].items():
            if isinstance(value, list):
                tpl[level][key] = grown(value, entries)
            elif isinstance(value, dict):
                for inner, items in value.items():
                    # One text's answers are one to a gap of it: they stay as many as its gaps.
                    if isinstance(items, list) and not (inner == "ans" and "text" in value):
                        value[inner] = grown(items, entries)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(tpl, f, ensure_ascii=False)


main()
