"""The help pages, one per control: the menu's help and the house's pause menu both show them
(tools/menu/generate.py and tools/house/controls.py read this one table). Lines stay short so a
page reads at 854 x 480."""

PAGES = [
    ("Walk", "The stick at the bottom left walks you.\nPush it further to go faster.\n"
             "Keys: W A S D or the arrows. Gamepad: the left stick."),
    ("Look", "Drag on the right half of the screen to look.\nThe options set how fast, and can invert it.\n"
             "Keys: Q E R F. Gamepad: the right stick."),
    ("Crouch", "The Crouch button takes you down: quieter steps,\nand you fit through low holes and ducts.\n"
               "Tap it again to stand. Gamepad: B."),
    ("Hide", "By a bed, a coffin or the car, Hide appears.\nShe may check where she saw you go in.\n"
             "Tap it again to come out. Gamepad: LB."),
    ("Pick up", "Look at a thing until its name shows, then Take.\nYou carry one thing at a time: taking another\n"
                "puts the first one down. Gamepad: A."),
    ("Drop", "Drop puts down what you hold, at your feet.\nWhat falls makes a noise, and she hears it.\n"
             "Gamepad: Y."),
    ("Use", "Hold the right thing and look at its lock, then Take\nto use it. Open works doors, drawers and lids.\n"
            "Gamepad: A to use, X to open."),
    ("Weapons", "A loaded weapon shows Fire (or Shoot).\nA hit knocks her out for a while; she comes back.\n"
                "Gamepad: RB."),
]
