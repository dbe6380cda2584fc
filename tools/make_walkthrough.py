#!/usr/bin/env python3
"""Writes tests/data/e2e/walkthrough.replay: the whole game by taps, from 新游戏
to the closing video and the menu. Run from the repository root after a change
to a talk (its lines set the waits), a close-up's layout (its taps come from
tests/data/e2e/closeup_NAME.replay) or the rooms' steps below."""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
A = ROOT / 'assets'
T = ROOT / 'tests' / 'data' / 'e2e'
out=[]
def L(s=''): out.append(s)
def C(s): out.append('# '+s)
# The items held, in the bar's order: after a pick-up or a reload the bar shows
# the last one; its left button steps back to the one a step needs.
inv=[]
# A talk: one tap per line once it is typed out (0.05 s a character, 3 frames
# at the replay's 60 frames a second), on the panel's full-screen catcher.
def talk(scene, cls, first_wait=0, canvas='DialogueCanvas', mark_after_first=None):
    lines=[l.rstrip('\n') for l in open(A / 'dialogue' / f'{cls}.txt', encoding='utf-8')]
    text=[l for l in lines if l.strip() not in ('A','B','C','D') and l.strip()!='']
    C(f'{cls}: {len(text)} lines, each tapped on once it is typed out')
    for i,t in enumerate(text):
        n=3*len(t)+20 + (first_wait if i==0 else 0)
        L(f'+{n} tap {scene}/{canvas}/DialoguePanel/Catcher')
        if i == 0 and mark_after_first: L(f'mark {mark_after_first}')
def tap(path): L(f'tap {path}')
def pick(scene, path, item):
    tap(f'{scene}/{path}'); inv.append(item)
def use(scene, item, target, wait=True, at=None):
    k=len(inv)-1-inv.index(item)
    for _ in range(k): tap('Persistent/InventoryCanvas/Bar/LeftButton')
    tap('Persistent/InventoryCanvas/Bar/Slot')
    if at:  # a place of the target that nothing above it covers
        x,y=at
        L(f'move {x} {y}'); L(f'+0 down {x} {y}'); L(f'+1 up {x} {y}')
    else:
        tap(f'{scene}/{target}')
    inv.remove(item)
    if wait: L('wait idle')
# A close-up: the marker in the room, the solving taps of its own replay (those
# between its marks "before" and "solved"), and its exit.
def closeup(room, marker, name):
    rep=(T / f'closeup_{name}.replay').read_text().splitlines()
    keys=rep[rep.index('mark before')+1:rep.index('mark solved')]
    keys=[l.split()[2] for l in keys if re.match(r'^\+\d+ tap ',l)]
    C(f'{name}: into the close-up, solved, and back')
    tap(f'{room}/{marker}')
    L(f'wait scene {name}')
    for path in keys:
        L(f'+12 tap {path}')
    L('wait idle')
    tap(f'{name}/Back')
    L(f'wait scene {room}')
def menu_and_continue(scene, mark):
    C(f'the end of the chapter: 菜单, then 继续 brings back {scene} as it was')
    C('(the pointer rests in the same empty corner for both pictures)')
    L('move 1900 20')
    L(f'mark {mark}')
    tap('Persistent/UICanvas/StoryButtons/BackToMenuButton')
    L('wait scene Menu')
    L(f'mark {mark}-menu')
    tap('Menu/MenuCanvas/ContinueButton')
    L(f'wait scene {scene}')
    L('wait idle')
    L('move 1900 20')
    L(f'mark {mark}-continued')

L('# The whole game by taps alone: 新游戏, the opening, the bedroom, the flower room,')
L('# the laboratory, the last memory and the closing video, back to the menu. At each')
L('# chapter\'s end it goes to the menu and 继续 (marks chN, chN-menu, chN-continued).')
L('# Talks are tapped through line by line, each tap once the line is typed out.')
L('# Written by tools/make_walkthrough.py: change the tool, not this file.')
L()
L('wait idle')
tap('Menu/MenuCanvas/NewGameButton')
L('wait scene Opening')
L('mark opening')
C('the opening video (10 s), then the first talk')
talk('Opening','Dialog01S01Start', first_wait=660)
L('wait scene Bedroom')
L('mark ch0')
L()
C('Chapter one: the guide first')
talk('Bedroom','Dialog02Guide01', first_wait=10, canvas='GuideCanvas')
pick('Bedroom','DrawKey','DrawKey')
use('Bedroom','DrawKey','BedsideDrawer')
pick('Bedroom','BedsideDrawer/DrawerInner/ClockHour','ClockHour')
pick('Bedroom','BedsideDrawer/DrawerInner/Needle','Needle')
tap('Bedroom/WindowCanvas/WindowButton')
use('Bedroom','Needle','Rabbit')
pick('Bedroom','Rabbit/ClockKey','ClockKey')
use('Bedroom','ClockKey','ClockCabinet')
pick('Bedroom','ClockCabinet/CabinetShelfBox/ClockMin','ClockMin')
closeup('Bedroom','WallClock','Bedroom_Clock')
use('Bedroom','ClockMin','ClockMinSlot')
use('Bedroom','ClockHour','ClockHourSlot', wait=False)
C('both hands: the finale and the closing talk')
L('wait idle')
talk('Bedroom','Dialog03S01end', first_wait=10)
L('wait scene Flower_mainCopy')
talk('Flower_mainCopy','Dialog04S02Start', first_wait=10)
L('wait scene Flower_main')
menu_and_continue('Flower_main','ch1')
L()
C('Chapter two: what lies about')
for path,item in [('Rose','Redflower'),('Lily','Whiteflower'),('PuzzlePiece01','Puzzle01'),
                  ('PuzzlePiece02Grey','Puzzle02Gery'),('PuzzlePiece03','Puzzle03'),
                  ('PuzzlePiece05','Puzzle05'),('InkPen','pen')]:
    pick('Flower_main',path,item)
closeup('Flower_main','BookshelfBooks','Flower_Bookshelf')
pick('Flower_main','PressedViolet','Purpleflower')
pick('Flower_main','OldPhoto','photochange')
use('Flower_main','pen','Easel')
closeup('Flower_main','Easel/EaselSketch','Flower_Color')
pick('Flower_main','Hydrangea','Blueflower')
pick('Flower_main','PuzzlePiece04','Puzzle04')
pick('Flower_main','ScorpioSign','tianxie')
C('each flower into the vase of its glaze')
use('Flower_main','Redflower','VaseRed')
use('Flower_main','Blueflower','VaseBlue')
use('Flower_main','Purpleflower','VasePurple')
use('Flower_main','Whiteflower','VaseWhite')
C('the whole mouth: the dome lifts')
tap('Flower_main/LipPortrait')
L('wait idle')
L('wait seconds 1')
pick('Flower_main','DyeBottle','shaoping')
pick('Flower_main','CancerSign','juxie')
use('Flower_main','shaoping','DyeBowl')
use('Flower_main','Puzzle02Gery','DyeBowl/DyeBowlSoak')
pick('Flower_main','DyeBowl/DyeBowlSoak/PuzzlePiece02','Puzzle02')
C('the five pieces on the board bring the ladder')
for i in range(1,6):
    use('Flower_main',f'Puzzle0{i}',f'BoardSlot{i}')
L('wait seconds 1.5')
pick('Flower_main','Ladder/Reagent','picshowliq')
pick('Flower_main','Ladder/PiscesSign','shuangyu')
C('the three signs in the door')
use('Flower_main','juxie','DoorSocketCancer')
use('Flower_main','shuangyu','DoorSocketCancer/DoorSocketPisces')
use('Flower_main','tianxie','DoorSocketCancer/DoorSocketPisces/DoorSocketScorpio')
C('the photo in its frame, developed, and its memory')
use('Flower_main','photochange','PhotoFrame')
use('Flower_main','picshowliq','PhotoFrame/PhotoDevelop')
tap('Flower_main/RoomUI/PhotoButton')
L('wait scene Flower_PhotoTalk')
talk('Flower_PhotoTalk','Dialog06S02End', first_wait=10)
L('wait scene Flower_main')
C('the door is open: the closing talk')
tap('Flower_main/DoorSocketCancer/DoorSocketPisces/DoorSocketScorpio/DoorUnchained/ExitDoor')
talk('Flower_main','Dialog05S02Mid', first_wait=10)
L('wait scene Lab_MainTalk')
talk('Lab_MainTalk','Dialog07S03Start', first_wait=10)
L('wait scene Lab_Main')
menu_and_continue('Lab_Main','ch2')
L()
C('Chapter three: the glass cabinet (the eyes)')
closeup('Lab_Main','GlassKeypad','Lab_Glass')
pick('Lab_Main','LabEyes','eyes')
closeup('Lab_Main','SnakeDial','Lab_Snake')
pick('Lab_Main','LabNose','nouse')
C('the badge by the locker, held up close and put back')
tap('Lab_Main/BadgeCanvas/BadgeButton')
L('+20 tap Lab_Main/BadgeCanvas/BadgeZoom')
closeup('Lab_Main','SuitKeypad','Lab_Suit')
C('the locker open: the memory of hiding in it')
talk('Lab_Main','Dialog09S03Mid02Hide', first_wait=10)
L('wait scene Lab_SuitHideMemory')
talk('Lab_SuitHideMemory','Dialog10S03Mid03Hide', first_wait=10)
L('wait scene Lab_Main')
pick('Lab_Main','BoxKey','keyreal')
use('Lab_Main','keyreal','ControlBox')
closeup('Lab_Main','ControlBox/BoxPanel','Lab_Box')
pick('Lab_Main','LabEars','ears')
C('the ears go on the sides of the face, clear of the nose and eyes')
use('Lab_Main','ears','EarSocket', at=(1225, 310))
use('Lab_Main','eyes','EyeSocket')
use('Lab_Main','nouse','NoseSocket', wait=False)
talk('Lab_Main','Dialog08S03Mid01', first_wait=10)
L('wait scene Lab_Main')
pick('Lab_Main','SoulSolutionPlace/SoulSolution','orangecan')
use('Lab_Main','orangecan','MemoryChair', wait=False)
talk('Lab_Main','Dialog11S03End01', first_wait=10, mark_after_first='last-memory')
L('wait scene Lab_CG2')
talk('Lab_CG2','Dialog12S03End02', first_wait=10)
L('wait scene Lab_CG3')
L('mark ch3')
C('the closing video, then the menu')
L('wait scene Menu limit 30')
L('wait idle')
L('mark end')
(T / 'walkthrough.replay').write_text('\n'.join(out)+'\n')
