# seed_save DIR SCENE [DONE]: writes DIR/SAVE/data.sav, a save of a game that is
# standing in SCENE with the objects of DONE (JSON members, default none) done.
# Sourced by the close-up test and the contact sheet.
seed_save() {
    mkdir -p "$1/SAVE"
    cat >"$1/SAVE/data.sav" <<JSON
{ "GameManager": { "gameWeek": 1, "currentScene": null, "currentIndex": 0, "miniGameStateDict": {},
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": null },
  "TransitionManager": { "gameWeek": 0, "currentScene": "$2", "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": null },
  "InventoryManager": { "gameWeek": 0, "currentScene": null, "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": [] },
  "ObjectManager": { "gameWeek": 0, "currentScene": null, "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": {}, "interactiveStateDict": {${3:-}}, "itemList": null } }
JSON
}
