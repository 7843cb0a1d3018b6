"""The five item layout variants and the three painting-piece places.

Each game the day opening shows one variant: every item the escape and the puzzles need that has
no fixed random place of its own, each lying once, somewhere else in the house than in the other
variants. A variant is split over its layout groups ("OP1", "OP1_2", ...) by part of the house;
the groups are hidden at load and the opening shows the chosen variant's groups.

Places are surfaces a player can reach and see: floors, beds, tables, benches and the insides of
the wardrobes. Nothing lies on a restorable (a restored copy would drop it), on a shelf above the
eye, in a doorway, where a door or panel swings, or in a drawer: a drawer's slide does not carry
what lies in it (only its back pushes it, which leaves the item half under the desktop, out of
the view ray's way).
"""

import templates
from shapes import ATTIC, CELLAR, GROUND, UPPER

# The items each variant holds once: the escape's tools and keys, the puzzles' pieces, the
# weapons' parts and the two vases (noise makers). Not here: the front-door key, the code note
# and the batteries (their own random places), the safe key (in the melon), the teddy (its
# dresser), the loose plank (knocked off the attic partition) and the assembled shotgun.
ITEMS = ["newHammare", "newAvbitare", "newhanglockKey", "newscrewdriver", "newmelon",
         "newweaponKey", "newarmborst", "newArrow", "newgunDel1", "newgunDel2", "newgunDel3",
         "newplayhouseKey", "newkugg1", "newkugg2", "newbrunnsvev", "newcarKey", "newmessage",
         "newtb1", "newtb2", "newtb3", "newvas", "newvas2"]

# Size classes: "S" flat and small (at most 0.32 wide and 0.56 long), "M" fits a small top (at
# most 0.6 across), "L" needs a floor, a bed or a bench.
SIZE_ORDER = "SML"

# Parts of the house, in the order the layout groups take them.
AREAS = ["ground", "upper", "attic", "cellar", "outside"]

# name: (x, surface y, z, yaw, size class, area, where).
PLACES = {
    "vrTable": (-9.5, GROUND + 0.8, -5.5, 0, "L", "ground", "VR, on the coffee table"),
    "vrSofa": (-9.0, GROUND + 1.1, -8.7, 90, "L", "ground", "VR, on the sofa seat"),
    "vrFloor": (-7.5, GROUND, -1.5, 0, "L", "ground", "VR, on the floor before the tiled stove"),
    "hallFloor": (-3.2, GROUND, -6.0, 0, "L", "ground", "hall, on the floor by the glass cabinet"),
    "kitchenStove": (5.0, GROUND + 1.5, -1.2, 0, "M", "ground", "kitchen, on the iron stove"),
    "kitchenCounter": (14.2, GROUND + 1.5, -6.6, 0, "M", "ground", "kitchen, on the counter over the drawers"),
    "kitchenFloor": (12.0, GROUND, -2.2, 0, "L", "ground", "kitchen, on the floor by the fridge"),
    "rumbvDesk": (7.3, GROUND + 1.3, 9.3, 90, "M", "ground", "RumBV, on the desk"),
    "rumbvArmchair": (5.8, GROUND + 1.0, 4.8, 0, "M", "ground", "RumBV, on the armchair"),
    "corridorFloor": (-5.0, GROUND, 7.5, 0, "L", "ground", "back corridor, on the floor by its east wall"),
    "saunaLow": (-13.0, GROUND + 0.9, 8.5, 0, "L", "ground", "sauna, on the low bench"),
    "saunaHigh": (-14.2, GROUND + 1.8, 4.0, 0, "L", "ground", "sauna, on the high bench"),
    "sr1Bed": (-8.5, UPPER + 1.5, -7.6, 90, "L", "upper", "SR1, on the bed"),
    "sr1Floor": (-12.5, UPPER, -4.5, 0, "L", "upper", "SR1, on the floor"),
    "sr2Bed": (-8.5, UPPER + 1.5, 7.6, 90, "L", "upper", "SR2, on the bed"),
    "sr3Bed": (10.0, UPPER + 1.5, -7.6, 90, "L", "upper", "SR3, on the bed"),
    "sr3Floor": (12.5, UPPER, -4.5, 0, "L", "upper", "SR3, on the floor"),
    "wardrobe1": (-14.1, UPPER + 0.1, -8.3, 0, "M", "upper", "SR1, inside the wardrobe (door7)"),
    "wardrobe2": (-14.1, UPPER + 0.1, 8.3, 0, "M", "upper", "SR2, inside the wardrobe (door8)"),
    "wardrobe3": (14.1, UPPER + 0.1, -1.7, 0, "M", "upper", "SR3, inside the wardrobe (door9)"),
    "upperHallFloor": (-2.5, UPPER, -8.5, 0, "L", "upper", "upper hall, on the floor at its south end"),
    "atticEast": (7.5, ATTIC, -2.0, 0, "L", "attic", "attic, east half, on the floor"),
    "atticEast2": (7.0, ATTIC, 5.5, 0, "L", "attic", "attic, east half, by the trunk"),
    "atticCrates": (-12.2, ATTIC + 1.6, -1.8, 0, "M", "attic", "attic, west half, on the crates"),
    "atticWest": (-10.0, ATTIC, 1.2, 0, "L", "attic", "attic, west half, on the floor"),
    "cellarWorkbench": (-3.1, CELLAR + 1.4, 7.4, 0, "M", "cellar", "cellar, on the workbench"),
    "cellarFloor": (-2.5, CELLAR, 1.0, 0, "L", "cellar", "cellar, on the floor"),
    "cageRoomFloor": (-13.0, CELLAR, -4.5, 0, "L", "cellar", "cage room, on the floor"),
    "secretRoom": (6.6, CELLAR, -9.1, 90, "L", "cellar", "the secret room, on the floor"),
    "garageFloor": (19.2, GROUND, -6.3, 90, "L", "outside", "garage, on the floor by the door"),
    "garageBack": (28.0, GROUND, -5.0, 0, "L", "outside", "garage, on the floor behind the car"),
    "outhouse": (13.0, GROUND + 0.1, 27.0, 0, "M", "outside", "outhouse, on the floor in its back corner"),
    "playhouse": (-21.6, GROUND + 0.1, 25.6, 0, "L", "outside", "playhouse, on the floor"),
    "backyard": (-2.0, GROUND, 26.0, 0, "L", "outside", "backyard, on the gravel"),
    "woodpile": (22.8, GROUND + 1.6, 14.8, 0, "M", "outside", "backyard, on the wood pile"),
    "wellSide": (-3.5, GROUND, 22.0, 0, "L", "outside", "backyard, beside the well"),
}

# Places behind something an item opens: an item never lies behind its own means. The
# playhouse is padlocked; the attic's west half is closed by the nailed planks (hammer) and the
# fan (cutting pliers), so neither tool lies there.
FORBIDDEN = {
    "playhouse": {"newplayhouseKey"},
    "atticCrates": {"newHammare", "newAvbitare"},
    "atticWest": {"newHammare", "newAvbitare"},
}

# Where the one shown painting piece lies (the opening shows one of the three), away from
# every layout place so it never meets a variant's item.
PIECE = "newtb4"
PIECE_PLACES = [
    ((-11.8, GROUND + 1.1, -8.7), "VR, on the sofa's west end"),
    ((12.0, UPPER, 2.0), "player's room, on the floor"),
    ((-1.5, CELLAR, 9.0), "cellar, on the floor by the workbench"),
]

# Each variant walks the place list from its own start, with its own stride, so the same item
# lies in a different place in every variant.
STARTS = {1: 0, 2: 9, 3: 17, 4: 9, 5: 33}
STRIDES = {1: 5, 2: 7, 3: 11, 4: 19, 5: 23}


def _size(file):
    for f, _root, _tag, _shapes, size, _mass, _clip in templates.ITEMS:
        if f == file:
            sx, sy, sz = size
            long = max(sx, sz)
            if sx <= 0.32 and sz <= 0.56 and sy <= 0.1:
                return "S", sy
            if long <= 0.6:
                return "M", sy
            return "L", sy
    raise SystemExit("layouts: no item %r" % file)


def resting_y(file, surface):
    """The item's origin when it rests on the surface: flat items have their box round the
    origin, tall ones stand on it."""
    _cls, sy = _size(file)
    return round(surface + (sy / 2 + 0.01 if sy < 0.2 else 0.01), 3)


def _fits(file, place):
    cls, _ = _size(file)
    return SIZE_ORDER.index(cls) <= SIZE_ORDER.index(PLACES[place][4]) and \
        file not in FORBIDDEN.get(place, set())


def variant_table(v):
    """[(item file, place name)] for variant v, in ITEMS order. An item never lies in the same
    place in two variants."""
    return _tables()[v]


_TABLES = {}


def _tables():
    if _TABLES:
        return _TABLES
    names = list(PLACES)
    n = len(names)
    used = {f: set() for f in ITEMS}   # places each item had in the variants before
    for v in sorted(STARTS):
        order = [names[(STARTS[v] + i * STRIDES[v]) % n] for i in range(n)]
        assert len(set(order)) == n, "stride must walk every place"
        free = list(order)
        out = []
        # The big items first: they have the fewest places.
        for file in sorted(ITEMS, key=lambda f: -SIZE_ORDER.index(_size(f)[0])):
            for p in free:
                if _fits(file, p) and p not in used[file]:
                    free.remove(p)
                    used[file].add(p)
                    out.append((file, p))
                    break
            else:
                raise SystemExit("layouts: no place left for %s in variant %d" % (file, v))
        out.sort(key=lambda fp: ITEMS.index(fp[0]))
        _TABLES[v] = out
    return _TABLES


def groups(v, names):
    """{group name: [(item, place)]}: the variant's items split over its groups by area."""
    out = {n: [] for n in names}
    for file, place in variant_table(v):
        area = AREAS.index(PLACES[place][5])
        out[names[area * len(names) // len(AREAS)]].append((file, place))
    empty = [n for n, items in out.items() if not items]
    if empty:
        raise SystemExit("layouts: variant %d leaves %s empty" % (v, ", ".join(empty)))
    return out


def layout_groups(variants):
    """The hidden group objects of every variant, each holding its items at their places."""
    from shapes import obj
    objs = []
    for v in sorted(variants):
        for name, items in groups(v, variants[v]).items():
            kids = []
            for file, place in items:
                x, y, z, yaw, _cls, _area, _where = PLACES[place]
                kids.append(templates.item(file, (x, resting_y(file, y), z), (0, yaw, 0)))
            objs.append(obj(name, active=False, children=kids))
    return objs


def piece_places():
    from shapes import obj
    return [obj("tavelBitPlace%d" % (i + 1), active=False, children=[
        templates.item(PIECE, (x, resting_y(PIECE, y), z))])
        for i, ((x, y, z), _where) in enumerate(PIECE_PLACES)]


def markdown(variants):
    """The table for docs/content.md: item by variant."""
    rows = ["| Item | " + " | ".join("Variant %d" % v for v in sorted(variants)) + " |",
            "|---|" + "---|" * len(variants)]
    tables = {v: dict(variant_table(v)) for v in variants}
    for file in ITEMS:
        cells = []
        for v in sorted(variants):
            place = tables[v][file]
            group = next(g for g, its in groups(v, variants[v]).items() if (file, place) in its)
            cells.append("%s (`%s`)" % (PLACES[place][6], group))
        rows.append("| `%s` | %s |" % (file, " | ".join(cells)))
    return "\n".join(rows)


if __name__ == "__main__":
    import wire_player
    print(markdown(wire_player.VARIANTS))
