#include <gmock/gmock.h>

#include "framework/core/game.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/hiddenobject/hud/sceneplaythrough.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/hiddenobject/menus/inplay/hintdialogue.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"
#include "support/playfixture.h"

// A content author's mistakes: each is named once in the log, with its file and line, and none leaves a scene that
// cannot be finished.

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

constexpr int kFlightMs = 2100;

/// A scene file as an author writes it, entries first and then the objects, each with a picture.
struct Mistake {
  const char* what;
  const char* scene;     ///< The scene that shows it, or null for a screen.
  const char* fileText;  ///< The scene file, or the layout.
  std::vector<std::string> pictures;
  const char* logged;  ///< A regular expression for its line in the log; null for nothing logged about the scene.
  bool finishable;     ///< Whether the player can still finish the scene by what is on its list.
  /// A further file of the scene's folder, and its text.
  std::pair<const char*, const char*> file = {};
  /// A row of the string table, its label and its text as bytes.
  std::pair<const char*, const char*> string = {};
};

const Mistake kMistakes[] = {
    {"a missing comma after a quoted entry",
     "comma",
     "gui=gui/hud.txt,\nobject0=\"wall,0,0,0\",\nobject1=\"HDN-cup,-100,0,0\"\nobject2=\"HDN-jar,100,0,0\",\n",
     {"wall", "cup", "jar"},
     R"(ERROR: scenes/comma/comma.txt:3: object1: a comma is missing after the closing quote)",
     true},
    {"a missing comma after a plain entry",
     "plain",
     "gui=gui/hud.txt\nobject0=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/plain/plain.txt:1: gui: a comma is missing at the end of the line)",
     true},
    {"a missing comma before a blank line and a note",
     "spaced",
     "gui=gui/hud.txt\n\n-- the objects\nobject0=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/spaced/spaced.txt:1: gui: a comma is missing at the end of the line)",
     true},
    {"a missing comma after a quoted entry, before a blank line and a note",
     "quoted",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\"\n\n-- next\nobject1=\"HDN-jar,100,0,0\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/quoted/quoted.txt:2: object0: a comma is missing after the closing quote)",
     true},
    {"a last entry without its comma, and an object without a group",
     "last",
     "object0=\"HDN-cup,-100,0\",\ngui=gui/hud.txt\n",
     {"cup"},
     nullptr,
     true},
    {"a blank before the comma that ends a quoted entry",
     "spacing",
     "gui=gui/hud.txt ,\nobject0=\"HDN-cup,-100 ,0 ,0,\" ,\nobject1=\"HDN-jar,100,0,0 \"\t,\n"
     "object2=\"HDN-pot,0,100,0\",\n",
     {"cup", "jar", "pot"},
     nullptr,
     true},
    {"a quoted entry without its closing quote",
     "unclosed",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\nobject1=\"HDN-jar,100,0,0\",\nobject2=\"HDN-pot,0,100,0\",\n",
     {"cup", "jar", "pot"},
     R"(ERROR: scenes/unclosed/unclosed.txt:2: object0: the closing quote is missing, so the entry ends with its line)",
     true},
    {"a note behind a closing quote",
     "noted",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\" -- the cup,\nobject1=\"HDN-jar,100,0,0\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/noted/noted.txt:2: object0: the text "-- the cup" after the closing quote is passed over)",
     true},
    {"a gap in the object numbers",
     "gap",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject2=\"HDN-jar,100,0,0\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/gap/gap.txt:3: there is no object1, so the objects stop before it and 1 after the gap \(object2)",
     true},
    {"a gap before everything to find",
     "before",
     "gui=gui/hud.txt,\nobject0=\"wall,0,0,0\",\nobject2=\"HDN-jar,100,0,0\",\n",
     {"wall", "jar"},
     R"(ERROR: scenes/before/before.txt: nothing that the find list should hold can be played)",
     true},
    {"an unknown parameter of an object",
     "param",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0,imgae=cup.png\",\n",
     {"cup"},
     R"(Warning: scenes/param/param.txt:2: object0: imgae is no parameter of an object)",
     true},
    {"a comma between parameters",
     "joined",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0,group=0,image=pictures/veil.png\",\nobject1=\"HDN-jar,100,0,0\",\n",
     {"jar"},
     R"(ERROR: scenes/joined/joined.txt:2: object0: image=pictures/veil.png follows group=0 after a comma, so it is )"
     R"(not read; parameters are parted by blanks)",
     true},
    {"an unknown key of a scene",
     "entry",
     "gui=gui/hud.txt,\nmusik=tune.ogg,\nobject0=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(Warning: scenes/entry/entry.txt:2: musik is no entry of a scene)",
     true},
    {"a letter in a number",
     "digit",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,2OO,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/digit/digit.txt:2: object0: the x "2OO" is not a number; it reads as 2)",
     true},
    {"a prefix in small letters",
     "lower",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"hdn-guitar,100,0,0\",\n",
     {"cup", "guitar"},
     R"(ERROR: scenes/lower/lower.txt:3: hdn-guitar begins with hdn-, but a prefix is written HDN-, in capitals, so )"
     R"(it is scenery, which is neither found nor clicked)",
     true},
    {"a lock of another act whose item no object gives",
     "lateLock",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"TSK-crate,100,0,0,item=bar acts=2\",\n"
     "object2=\"TSK-box,0,100,0,item=key acts=2\",\nobject3=\"PCK-key,0,-100,0,acts=2\",\n",
     {"cup", "crate", "box", "key"},
     R"(ERROR: scenes/lateLock/lateLock.txt:3: TSK-crate, of acts 2, needs the item bar, which no object of the )"
     R"(scene gives in any act)",
     true},
    {"a fraction where a whole number belongs",
     "fraction",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-jar,100,2.5,0\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/fraction/fraction.txt:3: object1: the y "2.5" is not a whole number; it reads as 2)",
     true},
    {"a word among the acts",
     "actword",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0,acts=1-two\",\n",
     {"cup"},
     R"(ERROR: scenes/actword/actword.txt:2: object0: the act "two" is not a number; it reads as 0)",
     true},
    {"acts listed from the last",
     "reversed",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-jar,100,0,0,acts=3-1\",\n",
     {"cup", "jar"},
     R"(Warning: scenes/reversed/reversed.txt:3: object1: acts=3-1 lists act 1 after act 3, but the acts are listed )"
     R"(from the first up; the object takes part in those it lists)",
     true},
    {"a position beyond the numbers that the game reads",
     "beyond",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-hat,-200,-99999999999,0\",\n",
     {"cup", "hat"},
     R"(ERROR: scenes/beyond/beyond.txt:3: object1: the y "-99999999999" is beyond the whole numbers that the game )"
     R"(reads, from -2147483648 to 2147483647; it reads as -2147483648(.|\n)*beyond.txt:3: HDN-hat lies wholly off )"
     R"(the screen)",
     true},
    {"a position at the most that the game reads",
     "utmost",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-hat,2147483647,0,0\",\n",
     {"cup", "hat"},
     R"(ERROR: scenes/utmost/utmost.txt:3: HDN-hat lies wholly off the screen)",
     true},
    {"a word among the acts, after the first",
     "actlast",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-jar,100,0,0,acts=1-x\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/actlast/actlast.txt:3: object1: the act "x" is not a number; it reads as 0)",
     true},
    {"a find-list object whose picture is missing",
     "lost",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-gone,100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/lost/lost.txt:3: the picture scenes/lost/gone.png of HDN-gone is missing, so it is left off)",
     true},
    {"a lock whose key's picture is missing",
     "chain",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-key,100,0,0\",\n"
     "object2=\"TSK-chest,0,-100,0,item=key\",\n",
     {"cup", "chest"},
     R"(ERROR: scenes/chain/chain.txt:4: TSK-chest is left off the find list as well: the item key that opens it )"
     R"(cannot be found, as its picture is missing)",
     true},
    {"an object to find under the HUD's bar",
     "covered",
     "gui=gui/hud/plain.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-jar,0,300,0\",\n",
     {"cup", "jar"},
     R"(Warning: scenes/covered/covered.txt:3: HDN-jar is to be found, but at \(0, 300\) the HUD's bar covers it)",
     true},
    {"an object to find wholly under the score",
     "buried",
     "gui=gui/hud/plain.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-jar,-430,-356,0\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/buried/buried.txt:3: HDN-jar lies wholly under the score, at \(-430, -356\), so no click finds )"
     R"(it and it is left off the find list)",
     true},
    {"an animation that is no well-formed XML",
     "wisp",
     "gui=gui/hud.txt,\nobject0=\"ANM-wisp,0,0,0\",\nobject1=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/wisp/wisp.xml:2: the animation scenes/wisp/wisp.xml is no well-formed XML: XML_ERROR)",
     true,
     {"wisp.xml", "<sequence>\n<img name='cup.png'></sequence>"}},
    {"a particle script that does not compile",
     "smoke",
     "gui=gui/hud.txt,\nobject0=\"PFX-smoke,0,0,0\",\nobject1=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/smoke/smoke.lua: the particle script cannot be loaded: scenes/smoke/smoke.lua:2: unexpected symbol)",
     true,
     {"smoke.lua", "SetNumParticles(0)\nx = = 1"}},
    {"a particle texture that is missing",
     "spark",
     "gui=gui/hud.txt,\nobject0=\"PFX-spark,0,0,0\",\nobject1=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/spark/spark.lua:3: SetTexture: there is no picture glow, nor scenes/spark/glow, so the )"
     R"(particles have none)",
     true,
     {"spark.lua", "SetNumParticles(0)\n\nSetTexture('glow')"}},
    {"a lock whose item no object of the scene gives",
     "stray",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"TSK-chest,100,0,0,item=Key\",\n",
     {"cup", "chest"},
     R"(ERROR: scenes/stray/stray.txt:3: TSK-chest is left off the find list: no object of the scene gives the item )"
     R"(Key that opens it)",
     true},
    {"a lock that names no item",
     "bare",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"TSK-box,100,0,0\",\n",
     {"cup", "box"},
     R"(ERROR: scenes/bare/bare.txt:3: TSK-box names no item= that opens it, so it is left off the find list)",
     true},
    {"a JPEG saved as .png",
     "photo",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-snap,100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/photo/photo.txt:3: the picture scenes/photo/snap.png of HDN-snap cannot be read, or is larger )"
     R"(than a texture can be, so it is left off the find list)",
     true,
     {"snap.png", "\xFF\xD8\xFF\xE0JFIF"}},
    {"an empty picture",
     "blank",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-slate,100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/blank/blank.txt:3: the picture scenes/blank/slate.png of HDN-slate cannot be read)",
     true,
     {"slate.png", ""}},
    {"a picture cut short",
     "torn",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-map,100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/torn/torn.txt:3: the picture scenes/torn/map.png of HDN-map cannot be read)",
     true,
     {"map.png", "\x89PNG\r\n\x1A\n"}},
    {"a picture larger than a texture can be",
     "vast",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-plank,100,0,0,image=pictures/wide.png\",\n",
     {"cup"},
     R"(ERROR: scenes/vast/vast.txt:3: the picture pictures/wide.png of HDN-plank cannot be read, or is larger than a )"
     R"(texture can be)",
     true},
    {"an object wholly off the screen",
     "offside",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ball,533,0,0\",\n",
     {"cup", "ball"},
     R"(ERROR: scenes/offside/offside.txt:3: HDN-ball lies wholly off the screen, at \(533, 0\), so it is left off )"
     R"(the find list)",
     true},
    {"objects just past the screen's edges",
     "brink",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ball,532,0,0\",\nobject2=\"HDN-bead,0,-404,0\",\n",
     {"cup", "ball", "bead"},
     R"(ERROR: scenes/brink/brink.txt:3: HDN-ball lies wholly off the screen, at \(532, 0\)(.|\n)*brink.txt:4: HDN-bead )"
     R"(lies wholly off the screen)",
     true},
    {"a picture whose opaque pixels all lie off the screen",
     "moonset",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-moon,515,0,0,image=pictures/halfmoon.png\",\n",
     {"cup"},
     R"(ERROR: scenes/moonset/moonset.txt:3: HDN-moon lies wholly off the screen, at \(515, 0\), so it is left off )",
     true},
    {"an object half under the HUD's bar and half off the screen",
     "sill",
     "gui=gui/hud/plain.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-jar,0,380,0\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/sill/sill.txt:3: HDN-jar lies wholly under the HUD's bar or off the screen, at \(0, 380\), so )"
     R"(no click finds it and it is left off the find list)",
     true},
    {"an object to find behind a bigger one that takes the clicks",
     "behind",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"HOT-sign,100,0,0,image=pictures/board.png\",\n",
     {"cup", "ring"},
     R"(ERROR: scenes/behind/behind.txt:3: HDN-ring lies wholly under HOT-sign, at \(100, 0\), so no click finds it )",
     true},
    {"a wholly transparent picture",
     "ghost",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-wisp,100,0,0,image=pictures/clear.png\",\n",
     {"cup"},
     R"(ERROR: scenes/ghost/ghost.txt:3: every pixel of the picture of HDN-wisp is transparent, so it is left off )"
     R"(the find list)",
     true},
    {"one item for two locks",
     "twice",
     "gui=gui/hud.txt,\nobject0=\"PCK-key,-100,0,0,instant=1\",\nobject1=\"TSK-chest,100,0,0,item=key\",\n"
     "object2=\"TSK-box,0,-100,0,item=key\",\n",
     {"key", "chest", "box"},
     R"(ERROR: scenes/twice/twice.txt:4: TSK-box is left off the find list: the player can have the item key that )"
     R"(opens it only once, and TSK-chest before it takes it)",
     true},
    {"an item in a group that no way leads to",
     "walled",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"SUB-door,0,100,0,group=3\",\n"
     "object2=\"PCK-key,100,0,2,instant=1\",\nobject3=\"TSK-chest,0,-100,0,item=key\",\n",
     {"cup", "door", "key", "chest"},
     R"(ERROR: scenes/walled/walled.txt:5: TSK-chest is left off the find list as well: the item key that opens it )"
     R"(cannot be found, as it lies in group 2, to which no SUB- object that can be clicked leads)",
     true},
    {"a thing to find whose hit mask is wholly transparent",
     "veiled",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-mist,100,0,0,image=pictures/veil.png\",\n",
     {"cup"},
     R"(ERROR: scenes/veiled/veiled.txt:3: no pixel of pictures/veil_hit.png, the hit mask of HDN-mist, is opaque, so )"
     R"(no click finds it and it is left off the find list)",
     true},
    {"a hit mask that is no picture",
     "masked",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-mask,100,0,0\",\n",
     {"cup", "mask"},
     R"(ERROR: scenes/masked/masked.txt:3: scenes/masked/mask_hit.png, the hit mask of HDN-mask, cannot be read as a )"
     R"(picture, so no click finds it and it is left off the find list)",
     true,
     {"mask_hit.png", "\xFF\xD8\xFF\xE0JFIF"}},
    {"a list that holds nothing that can be found",
     "hollow",
     "gui=gui/hud.txt,\nobject0=\"HDN-mist,100,0,0,image=pictures/veil.png\",\n"
     "object1=\"TSK-chest,0,-100,0,item=key\",\nobject2=\"PCK-key,-100,0,4\",\n",
     {"chest", "key"},
     R"(ERROR: scenes/hollow/hollow.txt: nothing that the find list should hold can be played, so the scene is )"
     R"(complete at once)",
     true},
    {"a masking tutorial step whose target no click reaches",
     "lesson",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ball,533,0,0\",\n"
     "object2=\"TUT-HDN-ball,0,0,0,mask=1\",\n",
     {"cup", "ball"},
     R"(ERROR: scenes/lesson/lesson.txt:4: TUT-HDN-ball: with mask=1 the scene takes no other click during the step, )"
     R"(but its target HDN-ball is left off the find list, as no click can reach it, so the step is left out)",
     true},
    {"a list of which everything takes part in later acts only",
     "later",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0,acts=2-3\",\nobject1=\"HDN-jar,100,0,0,acts=2\",\n",
     {"cup", "jar"},
     R"(ERROR: scenes/later/later.txt:2: the find list of act 1 holds nothing, as all that there is to find, HDN-cup )"
     R"(first, takes part in other acts only, so the act is complete at once)",
     true},
    {"a spot-the-difference with one half of a pair",
     "halved",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"DIF-kite_a,100,0,0\",\n",
     {"cup", "kite_a"},
     R"(ERROR: scenes/halved/halved.txt:3: DIF-kite_a has no other half: there is no DIF-kite_b, so the puzzle ends )"
     R"(without it)",
     true},
    {"a pairs card without its partner",
     "lonely",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PRS-owl1,100,0,0\",\n",
     {"cup", "owl1"},
     R"(ERROR: scenes/lonely/lonely.txt:3: no other card pairs with PRS-owl1 \(a name that differs only in its last )"
     R"(letter\), so the puzzle ends without it)",
     true},
    {"a lock drawn over the very item that opens it",
     "shut",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-key,100,0,0,instant=1\",\n"
     "object2=\"TSK-chest,100,0,0,item=key\",\n",
     {"cup", "key", "chest"},
     R"(ERROR: scenes/shut/shut.txt:3: PCK-key lies wholly under TSK-chest, at \(100, 0\), so no click finds it and )"
     R"(it is left off the find list: TSK-chest needs the item key of PCK-key(.|\n)*shut.txt:4: TSK-chest is left off )"
     R"(the find list as well: the item key that opens it cannot be found, as it lies wholly under TSK-chest)",
     true},
    {"two locks that each need the item under the other",
     "knot",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-axe,100,0,0\",\n"
     "object2=\"TSK-chest,100,0,0,item=key\",\nobject3=\"PCK-key,0,-100,0\",\nobject4=\"TSK-crate,0,-100,0,item=axe\","
     "\n",
     {"cup", "axe", "chest", "key", "crate"},
     R"(ERROR: scenes/knot/knot.txt:3: PCK-axe lies wholly under TSK-chest, at \(100, 0\), so no click finds it and it )"
     R"(is left off the find list: TSK-chest needs the item key of PCK-key, which lies wholly under TSK-crate, which )"
     R"(needs the item axe of PCK-axe(.|\n)*knot.txt:6: TSK-crate is left off the find list as well)",
     true},
    {"a way in drawn under the lock that needs the item behind it",
     "porch",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"SUB-door,100,0,0,group=1\",\n"
     "object2=\"TSK-hatch,100,0,0,item=key\",\nobject3=\"PCK-key,0,0,1\",\nobject4=\"SUB-back,0,100,1,group=0\",\n",
     {"cup", "door", "hatch", "key", "back"},
     R"(ERROR: scenes/porch/porch.txt:5: PCK-key is left off the find list: it lies in group 1, to which SUB-door )"
     R"(leads, which lies wholly under TSK-hatch, which needs the item key of PCK-key)",
     true},
    {"a close-up that only leads to a deeper one, which holds the things to find",
     "nest",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"SUB-porch,100,0,0,group=1\",\n"
     "object2=\"SUB-drawer,0,0,1,group=2\",\nobject3=\"SUB-out,0,100,1,group=0\",\nobject4=\"HDN-ring,-100,0,2\",\n"
     "object5=\"HDN-coin,100,0,2\",\nobject6=\"SUB-up,0,100,2,group=1\",\n",
     {"cup", "porch", "drawer", "out", "ring", "coin", "up"},
     nullptr,
     true},
    {"a thing to find under a lock that nothing opens",
     "lid",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"TSK-chest,100,0,0,item=axe\",\n",
     {"cup", "ring", "chest"},
     R"(ERROR: scenes/lid/lid.txt:3: HDN-ring lies wholly under TSK-chest, at \(100, 0\), so no click finds it and it )"
     R"(is left off the find list: TSK-chest needs the item axe, which no object of the scene gives)",
     true},
    {"a masking tutorial step on a lock whose item the player does not hold yet",
     "drill",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-awl,100,0,0,instant=1\",\n"
     "object2=\"TSK-chest,0,-100,0,item=awl\",\nobject3=\"TUT-TSK-chest,0,0,0,mask=1\",\n",
     {"cup", "awl", "chest"},
     R"(ERROR: scenes/drill/drill.txt:5: TUT-TSK-chest: with mask=1 the scene takes no other click during the step, )"
     R"(but its target TSK-chest needs the item awl, which the player does not hold yet, so the step is left out)",
     true},
    // With the first blade in hand, the step's sack would take the blade that the other sack over the second needs.
    {"a masking tutorial step on a lock that keeps its hands off the item held",
     "slice",
     "gui=gui/hud.txt,\nobject0=\"PCK-blade1,-100,0,0\",\nobject1=\"TSK-sack2,0,-100,0,item=blade\",\n"
     "object2=\"PCK-blade2,100,0,0\",\nobject3=\"TSK-sack1,100,0,0,item=blade\",\n"
     "object4=\"TUT-PCK-blade1,0,0,0\",\nobject5=\"TUT-TSK-sack2,0,0,0,mask=1\",\n",
     {"blade1", "sack2", "blade2", "sack1"},
     R"(ERROR: scenes/slice/slice.txt:7: TUT-TSK-sack2: with mask=1 the scene takes no other click during the step, )"
     R"(but its target TSK-sack2 keeps its hands off the item blade, which the player needs elsewhere first to find )"
     R"(the rest, so the step is left out)",
     true},
    {"a lock over a thing to find, and its item elsewhere",
     "unlock",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-key,0,-100,0\",\n"
     "object2=\"HDN-ring,100,0,0\",\nobject3=\"TSK-chest,100,0,0,item=key\",\n",
     {"cup", "key", "ring", "chest"},
     nullptr,
     true,
     {},
     {"need-key", "Key"}},
    // Either blade opens either sack; the one that lies free must go to the sack over the other blade first.
    {"two items of one kind for two locks, the second under the lock that comes last in the file",
     "sacks",
     "gui=gui/hud.txt,\nobject0=\"PCK-blade1,-100,0,0\",\nobject1=\"TSK-sack2,0,-100,0,item=blade\",\n"
     "object2=\"PCK-blade2,100,0,0\",\nobject3=\"TSK-sack1,100,0,0,item=blade\",\n",
     {"blade1", "sack2", "blade2", "sack1"},
     nullptr,
     true},
    {"two items of one kind for two locks, the second under the lock that comes first in the file",
     "sacked",
     "gui=gui/hud.txt,\nobject0=\"PCK-blade1,-100,0,0\",\nobject1=\"PCK-blade2,100,0,0\",\n"
     "object2=\"TSK-sack1,100,0,0,item=blade\",\nobject3=\"TSK-sack2,0,-100,0,item=blade\",\n",
     {"blade1", "sack2", "blade2", "sack1"},
     nullptr,
     true},
    {"things to find under a dusk over the whole scene and a veil, both half opaque",
     "dusk",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"veil,100,0,0,image=pictures/mist.png\",\nobject3=\"dusk,0,0,0,image=pictures/dusk.png\",\n",
     {"cup", "ring"},
     nullptr,
     true},
    {"a thing to find under a veil of 0.85, through which it shows",
     "gauze",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"veil,100,0,0,image=pictures/gauze.png\",\n",
     {"cup", "ring"},
     nullptr,
     true},
    // Together they let through 0.15 of 0.15 of what lies under them: 0.98 of it is hidden.
    {"a thing to find under two veils of 0.85, which hide it together",
     "curtain",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"veil,100,0,0,image=pictures/gauze.png\",\nobject3=\"veil,100,0,0,image=pictures/gauze.png\",\n",
     {"cup", "ring"},
     R"(ERROR: scenes/curtain/curtain.txt:3: HDN-ring is left off the find list: it lies wholly behind veil \(2 of )"
     R"(them\), pictures that hide it, so it cannot be seen)",
     true},
    {"a thing to find under leaves that tile it",
     "leaves",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"leaf,90,-10,0,image=pictures/leaf.png\",\nobject3=\"leaf,110,-10,0,image=pictures/leaf.png\",\n"
     "object4=\"leaf,90,10,0,image=pictures/leaf.png\",\nobject5=\"leaf,110,10,0,image=pictures/leaf.png\",\n",
     {"cup", "ring"},
     R"(ERROR: scenes/leaves/leaves.txt:3: HDN-ring is left off the find list: it lies wholly behind leaf \(4 of )"
     R"(them\), pictures that hide it, so it cannot be seen)",
     true},
    {"a thing to find behind a picture so nearly opaque that nothing shows through",
     "fog",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"wall,100,0,0,image=pictures/fog.png\",\n",
     {"cup", "ring"},
     R"(ERROR: scenes/fog/fog.txt:3: HDN-ring is left off the find list: it lies wholly behind wall, a picture )"
     R"(that hides it, so it cannot be seen)",
     true},
    {"a background and scenery, as a scene starts",
     "start",
     "gui=gui/hud.txt,\nobject0=\"background,0,0,0\",\nobject1=\"bush,100,0,0\",\n",
     {"background", "bush"},
     R"(ERROR: scenes/start/start.txt: the scene holds only pictures, with nothing to find or click, so it is )"
     R"(complete at once)",
     true},
    {"a background, a sign to talk about and a close-up of scenery",
     "nook",
     "gui=gui/hud.txt,\nobject0=\"background,0,0,0\",\nobject1=\"HOT-sign,-100,0,0\",\n"
     "object2=\"SUB-shelf,100,0,0,group=1\",\nobject3=\"bush,0,0,1\",\nobject4=\"SUB-back,0,100,1,group=0\",\n",
     {"background", "sign", "shelf", "bush", "back"},
     R"(ERROR: scenes/nook/nook.txt: the scene holds nothing to find, solve or leave by, only HOT-, TUT- and SUB- )"
     R"(objects, so it is complete at once)",
     true},
    {"a thing to find wholly under a way in, which is still drawn once its group is done",
     "hatch",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"SUB-lid,100,0,0,group=1\",\nobject3=\"HDN-coin,0,0,1\",\nobject4=\"SUB-back,0,100,1,group=0\",\n",
     {"cup", "ring", "lid", "coin", "back"},
     R"(ERROR: scenes/hatch/hatch.txt:3: HDN-ring is left off the find list: it lies wholly behind SUB-lid, a )"
     R"(picture that hides it, so it cannot be seen)",
     true},
    {"a thing to find under scenery that the eye sees through",
     "haze",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"wall,100,0,0,image=pictures/haze.png\",\n",
     {"cup", "ring"},
     nullptr,
     true},
    {"a way in under a faint one whose group holds a thing that cannot be had",
     "stack",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"SUB-chest,100,0,0,group=1\",\n"
     "object2=\"SUB-glass,100,0,0,group=2 image=pictures/haze.png\",\nobject3=\"HDN-apple,0,0,1\",\n"
     "object4=\"SUB-out,0,100,1,group=0\",\nobject5=\"HDN-bell,0,0,2\",\nobject6=\"HDN-far,532,0,2\",\n"
     "object7=\"SUB-away,0,100,2,group=0\",\n",
     {"cup", "chest", "apple", "out", "bell", "far", "away"},
     R"(ERROR: scenes/stack/stack.txt:8: HDN-far lies wholly off the screen)",
     true},
    {"an object of a later act drawn over a thing to find",
     "acted",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"HDN-cloth,100,0,0,acts=2\",\n",
     {"cup", "ring", "cloth"},
     nullptr,
     true},
    {"a close-up that holds only extras of the find list",
     "trove",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"SUB-box,100,0,0,group=1\",\n"
     "object2=\"BNSL-coin,0,0,1\",\nobject3=\"SUB-back,0,100,1,group=0\",\n",
     {"cup", "box", "coin", "back"},
     nullptr,
     true},
    {"a masking tutorial step on a way in that no click reaches",
     "drape",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"SUB-door,100,0,0,group=1\",\n"
     "object2=\"HOT-sign,100,0,0,image=pictures/board.png\",\nobject3=\"HDN-coin,0,0,1\",\n"
     "object4=\"SUB-back,0,100,1,group=0\",\nobject5=\"TUT-SUB-door,0,0,0,mask=1\",\n",
     {"cup", "door", "coin", "back"},
     R"(ERROR: scenes/drape/drape.txt:7: TUT-SUB-door: with mask=1 the scene takes no other click during the step, )"
     R"(but no click reaches its target SUB-door where it lies now, so the step is left out)",
     true},
    {"a thing to find of which a strip shows below what covers it, and one beside a picture",
     "peek",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"HOT-sign,100,-4,0\",\nobject3=\"HDN-coin,-200,0,0\",\n"
     "object4=\"wall,-200,0,0,image=pictures/halfmoon.png\",\n",
     {"cup", "ring", "sign", "coin"},
     nullptr,
     true},
    {"a masking tutorial step on a thing under a lock that is still shut",
     "shutter",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-key,0,-100,0,instant=1\",\n"
     "object2=\"HDN-ring,100,0,0\",\nobject3=\"TSK-chest,100,0,0,item=key\",\nobject4=\"TUT-HDN-ring,0,0,0,mask=1\",\n",
     {"cup", "key", "ring", "chest"},
     R"(ERROR: scenes/shutter/shutter.txt:6: TUT-HDN-ring: with mask=1 the scene takes no other click during the )"
     R"(step, but no click reaches its target HDN-ring where it lies now, so the step is left out)",
     true,
     {},
     {"need-key", "Key"}},
    {"a thing to find behind an opaque picture",
     "shade",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"HDN-ring,100,0,0\",\n"
     "object2=\"wall,100,0,0,image=pictures/board.png\",\n",
     {"cup", "ring"},
     R"(ERROR: scenes/shade/shade.txt:3: HDN-ring is left off the find list: it lies wholly behind wall, a picture )"
     R"(that hides it, so it cannot be seen)",
     true},
    {"a pairs card whose partner lies off the screen",
     "astray",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PRS-owl1,100,0,0\",\n"
     "object2=\"PRS-owl2,1100,0,0\",\n",
     {"cup", "owl1", "owl2"},
     R"(ERROR: scenes/astray/astray.txt:4: PRS-owl2 cannot be clicked, as it lies wholly off the screen, so the )"
     R"(puzzle ends without it(.|\n)*astray.txt:3: no card that pairs with PRS-owl1 can be clicked)",
     true},
    {"a difference of which neither half can be seen",
     "unseen",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"DIF-kite_a,100,0,0,image=pictures/clear.png\",\n"
     "object2=\"DIF-kite_b,200,0,0,image=pictures/clear.png\",\n",
     {"cup"},
     R"(ERROR: scenes/unseen/unseen.txt:4: DIF-kite_b cannot be clicked, as every pixel of its picture is )"
     R"(transparent, so the puzzle ends without it)",
     true},
    {"a dot whose hit mask is empty",
     "starless",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"JTD-1,100,0,0,image=pictures/veil.png\",\n",
     {"cup"},
     R"(ERROR: scenes/starless/starless.txt:3: JTD-1 cannot be clicked, as no pixel of its hit mask is opaque, so )"
     R"(the puzzle ends without it)",
     true},
    {"a rotating piece under the score",
     "sunk",
     "gui=gui/hud/plain.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"ROT-dial,-430,-356,0\",\n",
     {"cup", "dial"},
     R"(ERROR: scenes/sunk/sunk.txt:3: ROT-dial cannot be clicked, as it lies wholly under the score, so the )"
     R"(puzzle ends without it)",
     true},
    {"a tile without its picture, which stands on another's home",
     "tiles",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"FLP-a,100,0,0\",\nobject2=\"FLP-b,200,0,0\",\n",
     {"cup", "b"},
     R"(ERROR: scenes/tiles/tiles.txt:3: FLP-a cannot be clicked, as its picture is missing or cannot be read, so )"
     R"(the puzzle ends without it)",
     true},
    {"a jigsaw piece that cannot be seen",
     "clearjig",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"JIG-a,100,0,0,image=pictures/clear.png\",\n"
     "xRange=100,\nyRange=100,\n",
     {"cup"},
     R"(ERROR: scenes/clearjig/clearjig.txt:3: JIG-a cannot be clicked, as every pixel of its picture is )"
     R"(transparent, so the puzzle ends without it)",
     true},
    {"a layout's misspelt type",
     nullptr,
     "Panel name=top\n  Buton name=a }\n  Panel name=b }\n}",
     {},
     R"(ERROR: gui/fromText.txt:2: "Buton" is no type of element or screen, so it is left out)",
     false},
    {"a note glued to a value",
     nullptr,
     "Panel name=top\n  Panel name=a\n# note here\n  Button name=b }\n  }\n}",
     {},
     R"(ERROR: gui/fromText.txt:3: "# note here" is passed over as a note; a "#" starts a note only after white )"
     R"(space that no value took)",
     false},
    {"a note that begins the file",
     nullptr,
     "# Main screen, one Button\nPanel name=top\n  Panel name=a }\n}",
     {},
     R"(ERROR: gui/fromText.txt:1: "# Main screen, one Button" is passed over as a note)",
     false},
    {"a layout's unknown attribute",
     nullptr,
     "Panel name=top\n  widht=40\n}",
     {},
     R"(Warning: gui/fromText.txt:2: Panel does not read widht here, so it has no effect)",
     false},
    {"a layout's number that is not one",
     nullptr,
     "3dScenePanel name=top\n  3dSprite modelFilename=nothing\n    modelPosZ=far }\n}",
     {},
     R"(ERROR: gui/fromText.txt:3: modelPosZ=far is not a number; it reads as 0)",
     false},
    {"a model that does not exist",
     nullptr,
     "3dScenePanel name=top\n  3dSprite modelFilename=nothing }\n}",
     {},
     R"(ERROR: gui/fromText.txt:2: 3dSprite modelFilename: there is no model nothing)",
     false},
    {"a model outside a 3-D scene",
     nullptr,
     "Panel name=top\n  3dSprite modelFilename=nothing }\n}",
     {},
     R"(Warning: gui/fromText.txt:2: the 3dSprite is not inside a 3dScenePanel, so its model is never drawn)",
     false},
    {"a light of no known type",
     nullptr,
     "3dScenePanel name=top\n  3dLight type=spot }\n}",
     {},
     R"(Warning: gui/fromText.txt:2: 3dLight type: "spot" is neither "directional" nor "ambient")",
     false},
    {"a string saved as Latin-1",
     "latin",
     "gui=gui/hud.txt,\nobject0=\"HDN-alarm,-100,0,0\",\n",
     {"alarm"},
     R"(ERROR: strings.xml:1: the text "Réveil clock" is not UTF-8, so it is read as Latin-1)",
     true,
     {},
     {"alarm", "R\xE9veil clock"}},
    {"letters that the typeface lacks",
     "doll",
     "gui=gui/hud.txt,\nobject0=\"HDN-doll,-100,0,0\",\n",
     {"doll"},
     R"(ERROR: strings.xml: the string doll, "Кукла ☂", has letters that the typeface lacks, so each shows )"
     R"(as a stand-in mark: Кукла☂)",
     true,
     {},
     {"doll", "Кукла ☂"}},
    {"a label too long for its entry",
     "coil",
     "gui=gui/hud.txt,\nobject0=\"HDN-rope,-100,0,0\",\n",
     {"rope"},
     R"(Warning: strings.xml: the string rope, "A long coil of rope[^"]*", is too long for its box of the find )"
     R"(list, FindListEntry, of [0-9]+ by 28 pixels)",
     true,
     {},
     {"rope", "A long coil of rope with a knot at either end of it"}},
    {"a lock whose need- string is missing",
     "crate",
     "gui=gui/hud.txt,\nobject0=\"PCK-bar,100,0,0,instant=1\",\nobject1=\"TSK-lid,0,-100,0,item=bar\",\n",
     {"bar", "lid"},
     R"(ERROR: scenes/crate/crate.txt:3: TSK-lid: strings.xml has no string need-bar, so the player reads "#####")",
     true},
    {"an item whose collect- string is missing",
     "pocket",
     "gui=gui/hud.txt,\nobject0=\"HDN-cup,-100,0,0\",\nobject1=\"PCK-knife,100,0,0\",\n",
     {"cup", "knife"},
     R"(ERROR: scenes/pocket/pocket.txt:3: PCK-knife: strings.xml has no string collect-knife, so the player reads )",
     true},
    {"a WAV sound named .ogg",
     "tune",
     "gui=gui/hud.txt,\nmusic=scenes/tune/tune.ogg,\nobject0=\"HDN-cup,-100,0,0\",\n",
     {"cup"},
     R"(ERROR: scenes/tune/tune.txt:2: music: scenes/tune/tune.ogg: the file is a WAV sound, not Ogg Vorbis, so it )"
     R"(cannot be played)",
     true,
     {"tune.ogg", "RIFF\x24\x01\x01\x01WAVEfmt "}},
    {"an animation frame beyond its sheet",
     "wave",
     "gui=gui/hud.txt,\nobject0=\"ANM-wave,0,0,0\",\nobject1=\"HDN-cup,-100,0,0\",\n",
     {"cup", "wave"},
     R"(ERROR: scenes/wave/wave.xml:5: frame 2, 40 by 40 at \(40, 0\), reaches beyond its picture )"
     R"(scenes/wave/wave.png of 40 by 40 pixels)",
     true,
     {"wave.xml",
      "<sequence>\n<img name='wave.png'/>\n<framelist>\n<frame x='0' y='0' w='40' h='40'/>\n"
      "<frame x='40' y='0' w='40' h='40'/>\n</framelist>\n</sequence>"}},
    {"a picture named with its extension in capitals",
     "caps",
     "gui=gui/hud.txt,\nobject0=\"HDN-jug,-100,0,0,image=scenes/caps/Jug.PNG\",\n",
     {"Jug"},
     R"(Warning: scenes/caps/Jug.PNG: the file is named Jug.png, which differs only in case; it is found)",
     true,
     {},
     {"jug", "Jug"}},
};

class ContentMistakes : public support::PlayTest {
 protected:
  /// Plays the scene by the pointer, as a player would: what the find list holds and a click reaches, a lock once its
  /// item is held and it does not say that the item is needed elsewhere, by dragging the item's icon from the bag to
  /// it, and otherwise the way in or out used least. A dialog that shows a new item is closed. False when the scene
  /// does not complete, or completes without something that it listed.
  bool FinishScene() {
    std::map<const mtCHOGEntity*, int> usedWays;
    for (int moves = 0; moves < 60 && !Manager().IsListComplete(); ++moves) {
      if (const mtCWindow* done = FindWindow("CollectInventoryDoneButton"); done && done->IsVisibleInTree()) {
        ClickOn("CollectInventoryDoneButton");
        Wait(waitStepMs);
        continue;
      }
      mtCHOGEntity* target = nullptr;
      mtCHOGEntity* lockToOpen = nullptr;
      mtCHOGEntity* way = nullptr;
      Manager().GetCurrentGroup()->ForEach([&](mtCHOGEntity& entity) {
        if (!FindPointOn(entity)) return;
        const auto* collectable = entity.FindComponent<mtICollectableComponent>();
        const auto* lock = entity.GetComponent<mtCLockComponent>();
        if (collectable && !collectable->IsCollected() && Manager().GetGUI().GetFindList().Contains(entity)) {
          // A player opens first the lock under which something shows.
          if (!lock) {
            target = target ? target : &entity;
          } else if (Manager().AnswerOfLock(entity) == mtCEntityManager::LockAnswer::kTakes &&
                     (!lockToOpen || (HidesSomething(entity) && !HidesSomething(*lockToOpen)))) {
            lockToOpen = &entity;
          }
        }
        if (entity.GetComponent<mtCSubSceneComponent>() && (!way || usedWays[&entity] < usedWays[way])) way = &entity;
      });
      if (!target) target = lockToOpen;
      if (!target && way) ++usedWays[target = way];
      if (const auto* lock = target ? target->GetComponent<mtCLockComponent>() : nullptr) {
        UseItemOn(*target, lock->GetItemName());
      } else if (target) {
        ClickEntity(GetEntityName(*target));
      }
      Wait(target ? kFlightMs : waitStepMs);
    }
    if (!WaitUntil([] { return Manager().IsListComplete(); })) return false;
    // Complete, and by finding everything that it listed.
    bool found = true;
    Manager().ForEachEntity([&found](mtCHOGEntity& entity) {
      const auto* collectable = entity.FindComponent<mtICollectableComponent>();
      if (Manager().GetGUI().GetFindList().Contains(entity) && !collectable->IsCollected()) {
        ADD_FAILURE() << GetEntityName(entity) << " is listed but was not found";
        found = false;
      }
    });
    return found;
  }

  /// Whether something to find that no click reaches lies under the lock.
  static bool HidesSomething(const mtCHOGEntity& lock) {
    const ScreenBounds bounds = lock.Sprite().GetSprite()->GetScreenBounds();
    return Manager().GetCurrentGroup()->FindFirst([&](mtCHOGEntity& entity) {
      const auto* collectable = entity.FindComponent<mtICollectableComponent>();
      const mtPoint at = GetEntityWorldPosition(entity);
      return &entity != &lock && collectable && !collectable->IsCollected() && at.x >= bounds.topLeft.x &&
             at.x < bounds.bottomRight.x && at.y >= bounds.topLeft.y && at.y < bounds.bottomRight.y &&
             !FindPointOn(entity);
    });
  }

  /// Drags the item from its icon in the bag to the lock. A tool already in the hand goes with the pointer, and is
  /// used or let go where the pointer is released.
  void UseItemOn(const mtCHOGEntity& lock, const TString& item) {
    const std::optional<mtPoint> icon = Manager().GetInventory().FindIconOf(item);
    const std::optional<mtPoint> point = FindPointOn(lock);
    ASSERT_TRUE(icon && point) << "the item " << item << " cannot be dragged to " << GetEntityName(lock);
    Drag(*icon, *point);
  }

  static int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

TEST_F(ContentMistakes, AreNamedWithTheirLineAndLeaveTheSceneFinishable) {
  WriteAsset("gui/hud/plain.txt", "include \"gui/hud.txt\"");
  WritePicture("pictures/wide.png", 2049, 1, kObjectColour);
  WritePicture("pictures/clear.png", kObjectSize, kObjectSize, 0x00FFFFFF);
  WritePicture("pictures/veil.png", kObjectSize, kObjectSize, kObjectColour);
  WritePicture("pictures/veil_hit.png", kObjectSize, kObjectSize, 0x00FFFFFF);
  WritePicture("pictures/halfmoon.png", kObjectSize, kObjectSize,
               [](int x, int /*y*/) { return x < kObjectSize / 2 ? 0x00FFFFFFU : kObjectColour; });
  WritePicture("pictures/board.png", 3 * kObjectSize, 3 * kObjectSize, kObjectColour);
  WritePicture("pictures/haze.png", 3 * kObjectSize, 3 * kObjectSize, 0x40FFFFFF);
  // The dusk and the mist are half opaque (0.502 of alpha), which leaves what lies behind plain to see; the fog is so
  // nearly opaque (0.94) that nothing behind it can be made out.
  WritePicture("pictures/dusk.png", 1024, 768, 0x80000000);
  WritePicture("pictures/mist.png", 90, 90, 0x80FFFFFF);
  WritePicture("pictures/fog.png", 90, 90, 0xF0FFFFFF);
  // A veil of 0.85 (217 of 255) shows what lies behind it.
  WritePicture("pictures/gauze.png", 90, 90, 0xD9FFFFFF);
  WritePicture("pictures/leaf.png", kObjectSize / 2, kObjectSize / 2, kObjectColour);
  for (const Mistake& mistake : kMistakes) {
    if (!mistake.scene) continue;
    const std::string folder = std::string("scenes/") + mistake.scene + "/";
    WriteAsset(folder + mistake.scene + ".txt", mistake.fileText);
    if (mistake.file.first) WriteAsset(folder + mistake.file.first, mistake.file.second);
    if (mistake.string.first) strings.emplace(mistake.string.first, mistake.string.second);
    for (const std::string& picture : mistake.pictures) {
      WritePicture(folder + picture + ".png", kObjectSize, kObjectSize, kObjectColour);
      strings.emplace(picture, picture);
    }
  }
  for (const auto& [label, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"collect-key", "A key"}, {"collect-blade", "A blade"}, {"need-blade", "The sack is tied fast"}}) {
    strings.emplace(label, text);
  }
  ASSERT_TRUE(StartPlay());

  for (const Mistake& mistake : kMistakes) {
    SCOPED_TRACE(mistake.what);
    if (mistake.scene) {
      Enter(mistake.scene);
      if (mistake.finishable) {
        EXPECT_TRUE(FinishScene()) << "the scene cannot be finished";
      }
    } else {
      LoadLayoutText(mistake.fileText);
    }
    if (mistake.logged) {
      EXPECT_THAT(Log(), ContainsRegex(mistake.logged));
    } else {
      EXPECT_THAT(Log(), Not(HasSubstr(std::string("scenes/") + mistake.scene + "/")));
    }
  }
  // Each once, however often its file was read, and no line misleads.
  EXPECT_EQ(CountOf(Log(), "object1: a comma is missing"), 1);
  EXPECT_EQ(CountOf(Log(), "the string doll"), 1);
  EXPECT_EQ(CountOf(Log(), "the string rope"), 1);
  EXPECT_THAT(Log(), Not(HasSubstr("ends inside an element")));
  EXPECT_THAT(Log(), Not(ContainsRegex("noted\\.txt:[0-9]+:[^\r\n]*(closing quote is missing|not a number)")));
  EXPECT_THAT(Log(), Not(ContainsRegex("\"(#|Main|screen,|note|Button)\" is no type")));
  EXPECT_THAT(Log(), Not(HasSubstr("does not contain a sequence node")));
  EXPECT_EQ(CountOf(Log(), "tune.ogg"), 1) << "the sound that is no Ogg is named once";
  EXPECT_THAT(Log(), Not(HasSubstr("\"gui/hud.txt \""))) << "no blank before a comma is part of a value";
  EXPECT_THAT(Log(), Not(HasSubstr("HDN-apple"))) << "the way in under a faint one opens once that one is done";
  EXPECT_THAT(Log(), Not(HasSubstr("TSK-box, of acts 2"))) << "its item is given in its act";
  EXPECT_THAT(Log(), Not(HasSubstr("acts=1-x lists act"))) << "a misread act is named once";
}

TEST_F(ContentMistakes, ALockKeepsItsHandsOffTheItemThatAnotherNeedsFirstToUncoverTheRest) {
  // The sack over the second blade must be opened first; the other, drawn last, would take the only blade held.
  WriteScene("barn", "gui=gui/hud.txt,",
             {"HDN-cup,-200,0,0", "PCK-blade1,-100,0,0", "PCK-blade2,100,0,0", "TSK-sack1,100,0,0,item=blade",
              "TSK-sack2,0,-100,0,item=blade"});
  strings.emplace("collect-blade", "A blade");
  strings.emplace("need-blade", "The sack is tied fast");
  strings.emplace(mtCLockComponent::kNeededElsewhere, "Needed elsewhere first");
  ASSERT_TRUE(StartPlay());
  Enter("barn");
  ClickEntity("PCK-blade1");
  Wait(kFlightMs);
  ClickOn("CollectInventoryDoneButton");
  Wait(waitStepMs);
  const auto isOpen = [](const char* sack) {
    return Entity(sack).FindComponent<mtICollectableComponent>()->IsCollected();
  };
  // The hint passes over the sack that would strand the player, though it is the last that is left.
  ClickOn(mtCHintLocater::kButtonName);
  EXPECT_EQ(mtCHintLocater::Instance().GetTarget(), &Entity("TSK-sack1"));
  // Refused by a drag and by a click alike, and truly: the player holds what the sack needs.
  UseItemOn(Entity("TSK-sack2"), "blade");
  EXPECT_EQ(TextOf("hintDialogueText"), "Needed elsewhere first") << "by a drag";
  Wait(kFlightMs);
  CloseHintDialogue();
  ClickEntity("TSK-sack2");
  EXPECT_EQ(TextOf("hintDialogueText"), "Needed elsewhere first") << "by a click";
  EXPECT_FALSE(isOpen("TSK-sack2"));
  EXPECT_TRUE(Manager().GetInventory().HasItem("blade"));
  UseItemOn(Entity("TSK-sack1"), "blade");
  Wait(kFlightMs);
  EXPECT_TRUE(isOpen("TSK-sack1"));
  EXPECT_TRUE(FinishScene());
}

TEST_F(ContentMistakes, ALockThatDoesNotTakeTheItemSaysTrulyWhyByADragAsByAClick) {
  // One key and two locks: the chest, first in the file, has it, and the box is left off the list.
  WriteScene("cellar", "gui=gui/hud.txt,",
             {"HDN-cup,-100,0,0", "PCK-key,100,0,0", "TSK-chest,0,-100,0,item=key", "TSK-box,0,100,0,item=key"});
  strings.emplace("collect-key", "A key");
  strings.emplace("need-key", "Find the key");
  strings.emplace(mtCLockComponent::kNeededElsewhere, "Needed elsewhere first");
  strings.emplace(mtCLockComponent::kStaysShut, "It stays shut");
  ASSERT_TRUE(StartPlay());
  Enter("cellar");
  ASSERT_FALSE(Manager().GetGUI().GetFindList().Contains(Entity("TSK-box")));
  // Each refusal is read after the one before it has gone.
  const auto saysOf = [this](const char* lock, bool byDrag) {
    CloseHintDialogue();
    if (byDrag) {
      UseItemOn(Entity(lock), "key");
    } else {
      ClickEntity(lock);
    }
    const mtCWindow* text = FindWindow("hintDialogueText");
    return text && text->IsVisibleInTree() ? TextOf("hintDialogueText") : std::string();
  };
  EXPECT_EQ(saysOf("TSK-chest", false), "Find the key") << "with nothing held";
  EXPECT_EQ(saysOf("TSK-box", false), "It stays shut") << "with nothing held";
  ClickEntity("PCK-key");
  Wait(kFlightMs);
  ClickOn("CollectInventoryDoneButton");
  Wait(waitStepMs);
  EXPECT_EQ(saysOf("TSK-box", true), "It stays shut") << "by a drag";
  Wait(kFlightMs);
  EXPECT_EQ(saysOf("TSK-box", false), "It stays shut") << "by a click";
  EXPECT_TRUE(Manager().GetInventory().HasItem("key"));
  UseItemOn(Entity("TSK-chest"), "key");
  Wait(kFlightMs);
  EXPECT_EQ(saysOf("TSK-box", false), "It stays shut") << "once no key is left";
  EXPECT_TRUE(FinishScene());
}

TEST_F(ContentMistakes, TheHintPassesOverWhatLiesUnderAShutLockInWhateverOrderTheFileHasIt) {
  // The one blade held opens the sack of the close-up first, over the second blade; the cup under the other sack
  // waits, and the hint leads into the close-up, whether the file gives its objects first or last.
  const std::vector<std::string> main = {"SUB-shelf,-100,150,0,group=1", "PCK-blade1,-200,0,0", "HDN-cup,100,0,0",
                                         "TSK-sackA,100,0,0,item=blade"};
  const std::vector<std::string> closeUp = {"PCK-blade2,0,0,1", "TSK-sackB,0,0,1,item=blade"};
  std::vector<std::string> first = closeUp;
  first.insert(first.end(), main.begin(), main.end());
  std::vector<std::string> last = main;
  last.insert(last.end(), closeUp.begin(), closeUp.end());
  WriteScene("loftfirst", "gui=gui/hud.txt,", first);
  WriteScene("loftlast", "gui=gui/hud.txt,", last);
  strings.emplace("collect-blade", "A blade");
  ASSERT_TRUE(StartPlay());
  for (const char* scene : {"loftfirst", "loftlast"}) {
    SCOPED_TRACE(scene);
    Enter(scene);
    ClickEntity("PCK-blade1");
    Wait(kFlightMs);
    ClickOn("CollectInventoryDoneButton");
    Wait(waitStepMs);
    mtCHintLocater::Instance().Clear();
    gProfileData->SetInt(ProfileKey::kHintTime, 1'000'000);
    ClickOn(mtCHintLocater::kButtonName);
    EXPECT_EQ(mtCHintLocater::Instance().GetTarget(), &Entity("SUB-shelf"))
        << (mtCHintLocater::Instance().GetTarget() ? GetEntityName(*mtCHintLocater::Instance().GetTarget()).Str()
                                                   : "none");
    EXPECT_TRUE(FinishScene());
  }
}

TEST_F(ContentMistakes, ASceneOfExtrasAloneIsNamedAndCompleteOnceTheyAreFound) {
  // Litter by its bin and a creature, and an extra off the screen, which no click reaches.
  WriteScene("heath", "gui=gui/hud.txt,",
             {"MASK-recycleBin,0,200,0", "BNS-item01,-100,0,0", "BNS-bird-wren,100,0,0", "BNS-item02,900,0,0"});
  ASSERT_TRUE(StartPlay());
  Enter("heath");
  EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/heath/heath.txt: the scene holds nothing to find, solve or leave by but "
                               "its extras (BNS- objects), so it is complete once they are found"));
  ClickEntity("BNS-item01");
  Wait(kFlightMs);
  EXPECT_FALSE(Manager().IsListComplete()) << "the creature is still to find";
  ClickEntity("BNS-bird-wren");
  EXPECT_TRUE(WaitUntil([] { return Manager().IsListComplete(); }));
  // An exit off the screen is no way out.
  WriteScene("moor", "gui=gui/hud.txt,", {"BNS-item01,-100,0,0", "NAV-heath,900,0,0"});
  Enter("moor");
  EXPECT_THAT(Log(),
              HasSubstr("ERROR: scenes/moor/moor.txt: the scene holds nothing to find, solve or leave by but its "
                        "extras (BNS- objects), as no click reaches NAV-heath, so it is complete once they are "
                        "found"));
  ClickEntity("BNS-item01");
  EXPECT_TRUE(WaitUntil([] { return Manager().IsListComplete(); }));
}

TEST_F(ContentMistakes, ThePlayKeepsItsSurveyOnlyWhileNothingMovesOrIsDrawnAnew) {
  // The sign lies beside the ring, and then over it: moved there, or drawn above it.
  WriteScene("stage", "gui=gui/hud.txt,",
             {"HDN-cup,-200,0,0", "HOT-sign,100,0,0", "HDN-ring,100,0,0", "HDN-jar,-200,150,0"});
  WritePicture("scenes/stage/board.png", 2 * kObjectSize, kObjectSize, kObjectColour);
  ASSERT_TRUE(StartPlay());
  Enter("stage");
  mtCHOGEntity& sign = Entity("HOT-sign");
  mtCEntityGroup& group = *Manager().FindGroup(mtCEntityManager::kMainGroup);
  const auto isListed = [](const mtCHOGEntity& entity) { return Manager().GetGUI().GetFindList().Contains(entity); };
  mtCScenePlaythrough play;
  const auto ringIsHad = [&] {
    play.Play(Manager().GetGroups(), Manager().GetAct(), isListed);
    return !play.IsNeverHad(Entity("HDN-ring"));
  };
  const auto holds = [&] { return play.SurveyHolds(Manager().GetGroups(), Manager().GetAct()); };
  ASSERT_TRUE(ringIsHad());
  // A found thing flies and grows on its way to the list, and the scene scrolls and zooms: nothing covers anew.
  ClickEntity("HDN-cup");
  Wait(waitStepMs);
  ASSERT_TRUE(Entity("HDN-cup").Sprite().GetSprite()->IsVisible()) << "the cup is still on its way";
  EXPECT_TRUE(holds()) << "while the cup flies";
  Wait(kFlightMs);
  EXPECT_TRUE(holds()) << "once it has flown";
  const auto& root = group.GetRootSprite();
  const mtPoint home = root->GetPosition();
  root->SetPosition(home + mtPoint(-40, 10));
  root->SetScale(1.5f);
  EXPECT_TRUE(holds()) << "scrolled and zoomed";
  root->SetScale(1.0f);
  root->SetPosition(home);
  EXPECT_TRUE(ringIsHad());
  sign.Sprite().GetSprite()->ChangeTextureShared(gTextureManager->LoadTexture("scenes/stage/board.png", false));
  EXPECT_FALSE(holds()) << "drawn with another picture";
  group.MoveToFront(sign);
  EXPECT_FALSE(ringIsHad()) << "drawn above it";
  SetEntityPosition(sign, {-100, 200});
  EXPECT_TRUE(ringIsHad()) << "moved away";
}

TEST_F(ContentMistakes, EachOfSeveralObjectsOfOneNameIsNamedAtItsOwnLine) {
  // The visible jug comes first; a jug of the close-up, with the same name, does not count among those of the scene.
  WriteScene("jugs", "gui=gui/hud.txt,",
             {"HDN-jug,-100,0,0", "SUB-shelf,200,0,0,group=1", "HDN-jug,0,0,1", "HDN-jug,3000,0,0", "HDN-cup,100,100,0",
              "HDN-jug,3000,200,0"});
  WriteScene("yard", "gui=gui/hud.txt,", {"HDN-jar,0,0,0"});
  ASSERT_TRUE(StartPlay());
  Enter("jugs");
  const auto expectNamed = [this] {
    EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/jugs/jugs.txt:5: HDN-jug lies wholly off the screen, at (3000, 0)"));
    EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/jugs/jugs.txt:7: HDN-jug lies wholly off the screen, at (3000, 200)"));
    EXPECT_THAT(Log(), Not(ContainsRegex("jugs\\.txt:[1-46]: HDN-jug lies")));
  };
  expectNamed();
  ClickEntity("HDN-cup");
  Wait(kFlightMs);
  Enter("yard");
  Enter("jugs");
  ASSERT_TRUE(Entity("HDN-cup").FindComponent<mtICollectableComponent>()->IsCollected()) << "restored";
  // A restored scene logs nothing anew: each jug is asked for its line, as the check would name it.
  std::vector<int> lines;
  Manager().ForEachEntity([&lines](mtCHOGEntity& entity) {
    if (GetEntityName(entity) == "HDN-jug") lines.push_back(Manager().GetPlaceOfObject(entity).line);
  });
  std::ranges::sort(lines);
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 7}));
}

TEST_F(ContentMistakes, ARestoredSceneIsCheckedAsAWholeAgain) {
  WriteScene(
      "shed", "gui=gui/hud.txt, ACT1NextLev=yard,",
      {"HDN-cup,-100,0,0", "PCK-key,100,0,0,instant=1", "TSK-chest,0,-100,0,item=key", "TSK-box,0,100,0,item=key"});
  WriteScene("yard", "gui=gui/hud.txt,", {"HDN-jar,0,0,0"});
  ASSERT_TRUE(StartPlay());
  Enter("shed");
  ClickEntity("HDN-cup");
  Wait(kFlightMs);
  Enter("yard");
  Enter("shed");
  ASSERT_TRUE(Entity("HDN-cup").FindComponent<mtICollectableComponent>()->IsCollected()) << "restored";
  ASSERT_TRUE(Manager().GetGUI().GetFindList().Contains(Entity("TSK-chest")));
  EXPECT_FALSE(Manager().GetGUI().GetFindList().Contains(Entity("TSK-box")));
  EXPECT_TRUE(FinishScene());
}

TEST_F(ContentMistakes, AnExitThatWouldHoldThePlayerLeadsToTheFirstStopNotReached) {
  // The hall is no stop on the map, so the player may have reached none.
  WriteScene("map", "gui=gui/mapHUD/mapHUD.txt,", {"NAV-yard,100,0,0"});
  WriteScene("hall", "gui=gui/hud.txt,",
             {"HDN-cup,-100,0,0", "NAV-hall,0,0,0", "NAV-cellar,100,0,0", "NAV-map,0,100,0"});
  WriteScene("yard", "gui=gui/hud.txt,", {"HDN-jar,0,0,0"});
  ASSERT_TRUE(StartPlay());
  const std::pair<const char*, const char*> kExits[] = {
      {"NAV-hall", "3: NAV-hall: hall is the scene that names it"},
      {"NAV-cellar", "4: NAV-cellar: the scene cellar is missing or empty \\(scenes/cellar/cellar.txt\\)"},
      {"NAV-map", "5: NAV-map: nothing can be played on the map yet, as the player has reached none of its stops"}};
  for (const auto& [exit, why] : kExits) {
    SCOPED_TRACE(exit);
    gProfileData->SetString(ProfileKey::kMapLevels, "");
    Enter("hall");
    ClickEntity(exit);
    EXPECT_TRUE(WaitForScene("map"));
    EXPECT_THAT(Log(), ContainsRegex(std::string("ERROR: scenes/hall/hall.txt:") + why +
                                     ", so the map offers yard, the first of its stops that the player has not "
                                     "reached"));
    EXPECT_EQ(gProfileData->GetString(ProfileKey::kMapNewLevel), "yard");
  }
}

TEST_F(ContentMistakes, ANextStopIsSpeltAsTheMapSpellsItAndOneWithoutAMarkerIsPlayedWithoutTheMap) {
  // The croft comes first on the map, so that a stop that cannot be played is told from the yard by what is offered.
  WriteScene("map", "gui=gui/map.txt,", {"NAV-croft,-100,0,0", "NAV-yard,100,0,0"});
  WriteScene("croft", "gui=gui/hud.txt,", {"HDN-pail,0,0,0"});
  WriteScene("yard", "gui=gui/hud.txt,", {"HDN-jar,0,0,0"});
  WriteScene("end", "gui=gui/hud.txt,", {"HDN-bell,0,0,0"});
  const struct {
    const char* scene;
    const char* nextLevel;
    const char* logged;
    const char* goesTo;  ///< Empty for the end of the game.
    const char* offered = "yard";
  } kNextStops[] = {
      {"hall", "map->Yard", "Warning: scenes/hall/hall.txt:1: ACT1NextLev: Yard differs from yard in case only", "map"},
      {"pen", "\"map->yard \"",
       "Warning: scenes/pen/pen.txt:1: ACT1NextLev: \"yard \" has a blank at its start or end, so it is taken as yard",
       "map"},
      {"loft", "\"map->\"",
       "ERROR: scenes/loft/loft.txt:1: ACT1NextLev: \"map->\" names no scene, so the map offers croft, the first of "
       "its stops that the player has not reached",
       "map", "croft"},
      {"barn", "map->end",
       "ERROR: scenes/barn/barn.txt:1: ACT1NextLev: end is no stop of the map, which has no marker NAV-end, so the "
       "game goes on at end without the map",
       "end"},
      {"shed", "map->mainMenu",
       "ERROR: scenes/shed/shed.txt:1: ACT1NextLev: the map cannot offer mainMenu, which ends the game, so the game "
       "ends without the map",
       ""},
  };
  for (const auto& stop : kNextStops) {
    WriteScene(stop.scene, std::string("gui=gui/hud.txt, ACT1NextLev=") + stop.nextLevel + ",", {"HDN-cup,0,0,0"});
  }
  ASSERT_TRUE(StartPlay());
  for (const auto& [scene, nextLevel, logged, goesTo, offered] : kNextStops) {
    SCOPED_TRACE(nextLevel);
    Enter(scene);
    ClickEntity("HDN-cup");
    // The main menu is no scene.
    EXPECT_TRUE(WaitUntil([goesTo] { return SceneName() == goesTo && (!*goesTo || IsScreenClear()); }));
    EXPECT_THAT(Log(), HasSubstr(logged));
    if (SceneName() == mtCHOGMap::kSceneName) {
      EXPECT_EQ(gProfileData->GetString(ProfileKey::kMapNewLevel), offered) << "as the map spells it";
      EXPECT_TRUE(IsEntityShown(TString("NAV-") + offered));
    }
  }
}

TEST_F(ContentMistakes, ASubSceneWithoutAWayOutHoldsNobodyWhoLacksTheItemOfItsLock) {
  struct Closed {
    const char* scene;
    std::vector<std::string> objects;
    const char* door;  ///< The way into the sub-scenes.
    const char* warning;
  };
  const Closed kClosed[] = {
      {"attic",
       {"HDN-cup,-100,0,0", "PCK-key,100,0,0,instant=1", "SUB-hatch,0,100,0,group=2", "TSK-chest,0,0,2,item=key"},
       "SUB-hatch",
       "attic.txt:4: SUB-hatch leads into group 2"},
      // Two close-ups that lead only to each other.
      {"loft",
       {"HDN-cup,-100,0,0", "PCK-key,100,0,0,instant=1", "SUB-ladder,0,100,0,group=1", "SUB-east,100,0,1,group=2",
        "TSK-chest,0,0,2,item=key", "SUB-west,-100,0,2,group=1"},
       "SUB-ladder",
       "loft.txt:5: SUB-east leads into group 2"},
  };
  for (const Closed& closed : kClosed) WriteScene(closed.scene, "gui=gui/hud.txt,", closed.objects);
  ASSERT_TRUE(StartPlay());
  for (const Closed& closed : kClosed) {
    SCOPED_TRACE(closed.scene);
    Enter(closed.scene);
    EXPECT_THAT(Log(), HasSubstr(std::string("Warning: scenes/") + closed.scene + "/" + closed.warning +
                                 ", which has no SUB- that leads out, and TSK-chest there needs the item key from "
                                 "outside it; the player who enters without it is brought back"));
    ClickEntity(closed.door);
    Wait(100);
    EXPECT_EQ(Manager().GetCurrentGroup()->GetId(), mtCEntityManager::kMainGroup);
    ClickEntity("PCK-key");
    Wait(kFlightMs);
    // Entered with the key in hand, which a click on the way in would put back.
    Manager().SetCurrentGroup(2);
    Wait(100);
    ASSERT_EQ(Manager().GetCurrentGroup()->GetId(), 2) << "with the key the player stays";
    ClickEntity("TSK-chest");
    Wait(kFlightMs);
    EXPECT_TRUE(FinishScene());
  }
}

TEST_F(ContentMistakes, AStringTableThatIsNoWellFormedXmlIsNamedWithItsLine) {
  WriteAsset("strings.xml", "<Workbook>\n<Row><Cell><Data>a</Data></Cell></Row>\n<Row><Cell><Data>b</Cell></Row>");
  ASSERT_TRUE(StartGame([] { return std::make_unique<mtCGame>(); }));
  EXPECT_THAT(Log(), ContainsRegex("ERROR: strings.xml:3: the string table is no well-formed XML: "
                                   "XML_ERROR_MISMATCHED_ELEMENT"));
}

TEST_F(ContentMistakes, ALuaErrorOnEveryFrameIsLoggedOnceAndCounted) {
  WriteScene("fizz", "gui=gui/hud.txt,", {"PFX-fizz,0,0,0", "HDN-cup,-100,0,0"});
  WriteAsset("scenes/fizz/fizz.lua", "SetNumParticles(0)\nfunction Update(seconds) error('boom') end");
  ASSERT_TRUE(StartPlay());
  Enter("fizz");
  Wait(3000);
  EXPECT_EQ(CountOf(Log(), "Lua error"), 1) << Log();
  EXPECT_THAT(Log(), ContainsRegex("Lua error: [^\r\n]*fizz.lua:2: boom"));
  EXPECT_THAT(Log(), ContainsRegex("Warning: [^\r\n]*fizz.lua:2 has failed 100 times now"));
  EXPECT_TRUE(FinishScene());
}

}  // namespace
