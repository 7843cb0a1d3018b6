"""The figures as the house builds them, for the contact sheets: (name, builder, width)."""

import rigs


def _vetla():
    return {"name": "Vetla", "children": [rigs.vetla_body()]}


FIGURES = [
    ("Vetla", _vetla, 2.4),
]
