"""Attaches behaviours to the house after its places and rigs are built.

Each subsystem keeps its own wiring module (wire_*.py) with a function `wire(w)`; they run in
the order of MODULES, after the plan is complete, so they find every object by its path and add
components, children or fields to it. Keeping them apart lets the places change without
touching the behaviours' values, and the other way round.
"""

import importlib


MODULES = ["wire_player", "wire_enemy", "wire_senses", "wire_days", "wire_doors", "wire_hiding",
           "wire_loose_ends", "wire_content", "wire_menus", "wire_ends", "wire_items"]


class Wiring:
    def __init__(self, doc):
        self.doc = doc

    def _walk(self, objs, prefix, out):
        for o in objs:
            path = prefix + o["name"]
            out.append((path, o))
            self._walk(o.get("children", []), path + "/", out)

    def all(self):
        """(path, object) for every object, in file order."""
        out = []
        self._walk(self.doc["objects"], "", out)
        return out

    def path_of(self, name):
        """The path of the one object with this name (or this path suffix)."""
        hits = [p for p, _ in self.all() if p == name or p.endswith("/" + name)]
        if len(hits) != 1:
            raise SystemExit("wiring: %d objects match %r (want exactly one): %s"
                             % (len(hits), name, ", ".join(hits[:5])))
        return hits[0]

    def find(self, name):
        """The one object with this name or path suffix; stops the generator otherwise."""
        path = self.path_of(name)
        return dict(self.all())[path]

    def component(self, name, ctype):
        """The component of this type on the named object (stops if missing)."""
        for c in self.find(name).get("components", []):
            if c["type"] == ctype:
                return c
        raise SystemExit("wiring: no %s on %r" % (ctype, name))

    def add(self, name, comp):
        """Adds a component to the named object and returns it."""
        self.find(name).setdefault("components", []).append(comp)
        return comp

    def prefab(self, file):
        """The root object of a template (content/prefabs/<file>.json), to add components or
        children to. References inside a template are paths from its root ("." is the root)."""
        prefabs = self.doc.get("prefabs", {})
        if file not in prefabs:
            raise SystemExit("wiring: no template %r" % file)
        return prefabs[file]

    def child(self, name, child):
        """Adds a child object under the named object and returns it."""
        self.find(name).setdefault("children", []).append(child)
        return child


def wire_all(doc):
    w = Wiring(doc)
    for m in MODULES:
        try:
            mod = importlib.import_module(m)
        except ModuleNotFoundError as e:
            if e.name != m:
                raise
            continue   # a subsystem with nothing to wire yet
        mod.wire(w)
    return doc
