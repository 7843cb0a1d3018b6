"""Attaches the menu's behaviours to the objects of "Menu" after its screens are laid out.

Objects are found by their (unique) names; references are written as paths from the scene's
roots, the way the scene loader reads them. See docs/menus.md for what each button does.
"""

# The maker's pages, opened in the system browser by More games and More info.
STORE_URL = "https://play.google.com/store/search?q=vetla&c=apps"
INFO_URL = "https://play.google.com/store/search?q=vetla%20horror&c=apps"
FADE_SPEED = 1.5      # the play button fades in over two thirds of a second


class MenuWiring:
    def __init__(self, doc):
        self.paths = {}
        self.objs = {}
        for o, path in self._walk(doc["objects"], ""):
            if o["name"] in self.paths:
                self.paths[o["name"]] = None   # not unique: never wired by name
            else:
                self.paths[o["name"]] = path
                self.objs[o["name"]] = o

    def _walk(self, objs, prefix):
        for o in objs:
            path = prefix + o["name"]
            yield o, path
            yield from self._walk(o.get("children", []), path + "/")

    def path(self, name):
        p = self.paths.get(name)
        if not p:
            raise SystemExit("menu wiring: no single object named %r" % name)
        return p

    def add(self, name, ctype, **fields):
        comp = {"type": ctype}
        for k, v in fields.items():
            comp[k] = v
        self.path(name)
        self.objs[name].setdefault("components", []).append(comp)
        return comp


def wire(doc):
    w = MenuWiring(doc)
    p = w.path
    sound = p("ljudHolder")
    w.add("ljudHolder", "ButtonClicks", buttonclick="buttonclick", bearTrap="bearTrap")

    # Start-up: the consent dialog until answered, then the adverts; time and sound reset.
    w.add("MenuLogic", "StartTheApp", GDPRmenu=p("GDPRmenu"), menuButtons=p("Menu"), optionMenu=p("optionMenu"))
    w.add("MenuLogic", "LoadVideos")
    w.add("MenuLogic", "PlayVideoAds")
    w.add("GDPRmenu", "CheckingGDPR", GDPRmenu=p("GDPRmenu"), menuButtons=p("Menu"), optionMenu=p("optionMenu"))
    w.add("GDPRAcceptButton", "consentAnswerButton", accept=True, dialog=p("GDPRmenu"))
    w.add("GDPRRejectButton", "consentAnswerButton", accept=False, dialog=p("GDPRmenu"))
    # From the options screen the dialog replaces that screen (its texts would show through).
    w.add("privacyOptionButton", "clickPrivacyOption", GDPRmenu=p("GDPRmenu"), menuButtons=p("Menu"),
          optionMenu=p("OptionsMenu"))

    # The play button: its fade brings up the column, its tap opens the difficulty screen.
    w.add("playButton", "fadeText", text=p("playButton"), fadeTextSpeed=FADE_SPEED, ljudHolder=sound,
          difficultyMenu=p("difficultyMenu"), Menu=p("Menu"), helpButton=p("helpButton"),
          quitButton=p("quitButton"), moreGamesButton=p("moreGamesButton"), buttonEffect=p("buttonEffect"),
          playButton=p("playButton"))
    w.add("MenuLogic", "checkIfEnabled", Menu=p("Menu"), playButton=p("playButton"))
    w.add("MenuLogic", "DiffEasyTextCheck", diffEasyText=p("diffEasyText"), diffHardText=p("diffHardText"),
          diffNormalText=p("diffNormalText"), diffExtremeText=p("diffExtremeText"),
          originalBock=p("originalBock"), grayedBock=p("grayedBock"),
          originalTwoLocksBock=p("originalTwoLocksBock"), grayedtwoExtraLocks=p("grayedtwoExtraLocks"))

    # The release buttons of the column.
    w.add("optionButton", "ClickOptionButton", ljudHolder=sound, OptionsMenu=p("OptionsMenu"),
          MenuButtons=p("Menu"))
    w.add("quitButton", "clickQuitButton", ljudHolder=sound)
    w.add("moreGamesButton", "ClickMoregamesButton", ljudHolder=sound, url=STORE_URL)
    w.add("moreInfoButton", "clickMoreInfo", url=INFO_URL)

    # Help.
    help_fields = dict(HelpMenu=p("HelpMenu"), playButton=p("playButton"), quitButton=p("quitButton"),
                       helpButton=p("helpButton"), ljudHolder=sound)
    w.add("helpButton", "pressHelpButton", **help_fields)
    # The pages per control (their text is tools/common/help_pages.py).
    import help_pages
    w.add("ControlHelp", "helpPages", titles=[t for t, _ in help_pages.PAGES],
          texts=[x for _, x in help_pages.PAGES], titleLabel=p("controlHelpTitle"), textLabel=p("controlHelpText"),
          counterLabel=p("controlHelpCounter"), previousButton=p("controlHelpPrevious"),
          nextButton=p("controlHelpNext"), closeButton=p("controlHelpClose"),
          openedFrom=[p("HelpMenu")])
    w.add("controlsHelpButton", "helpPagesButton", pages=p("ControlHelp"))
    w.add("helpBackButton", "pressBackButtonHelpmenu", **help_fields)
    w.add("helpCloseButton", "PressCloseButton", moreGamesButton=p("moreGamesButton"), **help_fields)

    # Options.
    w.add("musicOnOffButton", "ClickOnOffMusic", musicOnOff=True, OnOffButton=p("musicOnOffButtonImage"),
          OnTexture="white", OffTexture="black", musicOnOffHolder=p("MenuMusic"))
    w.add("fogOnOffButton", "FogOnOff", OnOffButton=p("fogOnOffButtonImage"), OnTexture="white",
          OffTexture="black")
    w.add("twoLocksOnOffButton", "LocksOnOff", OnOffButton=p("twoLocksOnOffButtonImage"), OnTexture="white",
          OffTexture="black")
    w.add("maniacOnOffButton", "ManiacOnOff", OnOffButton=p("maniacOnOffButtonImage"), OnTexture="white",
          OffTexture="black")
    for name, key in (("invertLookOnOffButton", "invertLookOnOff"), ("captionsOnOffButton", "captionsOnOff")):
        w.add(name, "OptionSwitch", settingKey=key, OnOffButton=p(name + "Image"), OnTexture="white",
              OffTexture="black")
    w.add("sensitivitySlider", "SensitivitySlider", style=p("sliderTrackStyle"), style1=p("sliderThumbStyle"))
    w.add("quitAppButton", "QuitApp", ljudHolder=sound)
    w.add("closeOptionsButton", "ClickCloseButton", OptionsMenu=p("OptionsMenu"), MenuButtons=p("Menu"),
          ljudHolder=sound)

    # Difficulty.
    w.add("dropDownOptions", "dropDownOptions", dropdownOptions=p("dropDownOptions"),
          grayedBock=p("grayedBock"), originalBock=p("originalBock"),
          twoLocksgrayedBock=p("grayedtwoExtraLocks"), twoLocksoriginalBock=p("originalTwoLocksBock"))
    w.add("backButton", "ClickBackButton", Menu=p("Menu"), difficultyMenu=p("difficultyMenu"), ljudHolder=sound)
    w.add("continueButton", "ClickContinueButton", LoadingScreen=p("LoadingScreen"), ljudHolder=sound,
          button=p("continueButton"))
    w.add("continueButton2", "ClickContinueButton2", LoadingScreen=p("LoadingScreen"),
          allButtons=p("allButtons"), ljudHolder=sound)

    # The trap.
    w.add("beartrapMenu", "clickBeartrapMenu", beartrapOpen=p("beartrapOpen"), beartrapClose=p("beartrapClose"),
          SoundHolder=sound)
    return doc
