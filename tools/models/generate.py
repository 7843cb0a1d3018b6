#!/usr/bin/env python3
"""Writes every model part, content/models/<name>.mesh, from the model sources beside this file.

    python3 tools/models/generate.py            # writes the meshes
    python3 tools/models/generate.py --check    # exit 1 if a committed mesh differs or is missing,
                                                # a stale one is left over, or the lot is too big
    python3 tools/models/generate.py --list     # name, vertices, triangles, bytes of each

The sources are the truth and the output is committed, as the scene files are: the browser build
packs content/ as it is. Standard library only; the output is the same byte for byte on every run.
"""

import argparse
import hashlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "models")
sys.path.insert(0, HERE)

from meshgen import encode, finish  # noqa: E402
import vetla  # noqa: E402
import items  # noqa: E402
import others  # noqa: E402

LIMIT = 2 * 1024 * 1024   # what the models may add to the content
MAX_VERTICES = 65535      # 16-bit indices


def models():
    out = {}
    for module in (vetla, items, others):
        for name, build in module.MODELS.items():
            if name in out:
                raise SystemExit("model %s is made twice" % name)
            out[name] = build
    return out


def render_all():
    texts = {}
    for name, build in sorted(models().items()):
        m = finish(build())
        if len(m.p) > MAX_VERTICES:
            raise SystemExit("%s: %d vertices, at most %d" % (name, len(m.p), MAX_VERTICES))
        texts[name] = (encode(m), len(m.p), len(m.t))
    return texts


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()
    texts = render_all()
    total = sum(len(t.encode()) for t, _, _ in texts.values())
    digest = hashlib.sha256("".join(n + t for n, (t, _, _) in sorted(texts.items())).encode()).hexdigest()
    if args.list:
        for name, (t, nv, nt) in sorted(texts.items()):
            print("%-22s %6d vertices %6d triangles %8d bytes" % (name, nv, nt, len(t.encode())))
    print("%d models, %d bytes (limit %d), digest %s" % (len(texts), total, LIMIT, digest[:16]))
    if total > LIMIT:
        print("the models are larger than %d bytes" % LIMIT, file=sys.stderr)
        return 1
    if args.check:
        bad = []
        for name, (t, _, _) in texts.items():
            path = os.path.join(OUT, name + ".mesh")
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != t:
                        bad.append(name + " differs")
            except OSError:
                bad.append(name + " is missing")
        if os.path.isdir(OUT):
            for f in sorted(os.listdir(OUT)):
                if f.endswith(".mesh") and f[:-5] not in texts:
                    bad.append(f + " is made by nothing")
        if bad:
            print("content/models is not what tools/models/generate.py writes: " + "; ".join(bad) +
                  "\nrun python3 tools/models/generate.py", file=sys.stderr)
            return 1
        return 0
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".mesh") and f[:-5] not in texts:
            os.remove(os.path.join(OUT, f))
    for name, (t, _, _) in texts.items():
        with open(os.path.join(OUT, name + ".mesh"), "w", encoding="utf-8", newline="") as f:
            f.write(t)
    return 0


if __name__ == "__main__":
    sys.exit(main())
