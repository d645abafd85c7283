// The page against the terminal game: the screen as text, the same screens for the same
// seed and keys, the keys of the README from a browser keyboard, a week played through.

import assert from "node:assert/strict";
import { test } from "node:test";

import {
  dump,
  siteAndBrowser,
  openGame,
  play,
  playInTerminal,
  steps,
  trimmed,
} from "./harness.mjs";

const web = siteAndBrowser();

test("the credits reach the New/Restore menu, drawn as 25 rows of 80 glyphs", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 1);
  const lines = await play(page, steps.toNewOrRestore);
  assert.equal(lines.length, 25);
  for (const line of lines) assert.equal([...line].length, 80, dump(lines));
  // The menu markers are code page bytes shown as their Unicode glyphs.
  assert.match(lines[11], /»\s+New Game\s+«/, dump(lines));
  await context.close();
});

// Plays start and then tail on the page and on the terminal game side by side, and
// requires the same last screen of both. The page gets the tail's keys with noise.
// A pageTail gives the page other keys for the same tail, as another system sends them.
async function sameOnBothSides(seed, start, tail, { noise = [], what = "", pageTail = tail } = {}) {
  const terminal = playInTerminal(seed, [...start, ...tail]);
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, seed);
  await play(page, start);
  const shown = await play(page, pageTail, { noise });
  await context.close();
  assert.deepEqual(trimmed(shown), trimmed((await terminal).screen), `${what}:\n${dump(shown)}`);
}

// The cases of a table as subtests, a few at a time.
function eachCase(t, cases, check) {
  return Promise.all(cases.map((c) => t.test(c.name, () => check(c))));
}

test("a new game reaches the terminal game's main menu for the same seed", { concurrency: 4 }, (t) =>
  eachCase(t, [{ name: "seed 1", seed: 1 }, { name: "seed 4242", seed: 4242 }], ({ name, seed }) =>
    sameOnBothSides(seed, [...steps.toNewOrRestore, ...steps.newGame], [], { what: name }),
  ),
);

// Each case: the steps from the main menu, the same on both sides. The page also gets
// presses between its keys that mean nothing to the game (modifiers alone, Ctrl or Alt
// with a digit, Caps Lock), which must neither act nor swallow the key behind them.
const MAIN_MENU = [...steps.toNewOrRestore, ...steps.newGame];
const VIEW_SQUAD = ["Down", "Down", "Down", "Enter"];
const NAME_PROMPT = [...steps.toNewOrRestore, { keys: ["Enter"], wait: ["Please enter your name", 12] }];
const settling = (...groups) => groups.map((keys) => ({ keys, settle: true }));
const KEY_CASES = [
  { name: "Alt+F, the fixtures", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["M-f"]) },
  { name: "!, the plain twin of Alt+F", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["!"]) },
  { name: "Alt+H, the help page", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["M-h"]) },
  { name: "Alt+T, the next formation", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["M-t"]) },
  { name: "Down, Left and Right on the squad", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["Down", "Down", "Right", "Right", "Left"]) },
  { name: "Alt+S, selling the player", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["M-s"]) },
  { name: "Ctrl-_, the plain twin of Alt+S", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["C-_"]) },
  { name: "Alt+C, the captain", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["Down", "M-c"]) },
  { name: "., the plain twin of Alt+C", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["Down", "."]) },
  { name: "Alt+V, the tactics", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["M-v"]) },
  { name: "/, the plain twin of Alt+V", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["/"]) },
  { name: "Alt+I, the manager's information", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["M-i"]) },
  { name: "#, the plain twin of Alt+H", start: MAIN_MENU, tail: settling(VIEW_SQUAD, ["#"]) },
  // Chrome on Windows reports AltGr as Ctrl with Alt; # is AltGr+3 on French layouts.
  {
    name: "# typed with AltGr reported as Ctrl+Alt",
    start: MAIN_MENU,
    tail: settling(VIEW_SQUAD, ["#"]),
    pageTail: settling(VIEW_SQUAD, ["Control+Alt+#"]),
  },
  // AltGr+Q types @ on German layouts; the typed character is what the game gets.
  {
    name: "@ typed with AltGr+Q in a name",
    start: NAME_PROMPT,
    tail: [{ text: "Tess@" }, { keys: [], settle: true }],
    pageTail: [{ text: "Tess" }, { as: [{ key: "@", code: "KeyQ", ctrl: true, alt: true }], settle: true }],
  },
  { name: "Tab between the sponsors' offers", start: MAIN_MENU, tail: settling(["Down", "Down", "Down", "Down", "Down", "Enter"], ["Tab"]) },
  { name: "Ctrl+Left and Ctrl+Right on a wage", start: MAIN_MENU, tail: settling(["Down", "Down", "Down", "Down", "Enter"], ["Enter"], ["C-Right", "C-Right", "C-Left"]) },
  {
    name: "Backspace and Escape in a typed name",
    start: NAME_PROMPT,
    tail: [{ text: "Wrong" }, { keys: ["Escape"], settle: true }, { text: "Tessx" }, { keys: ["BSpace"], settle: true }],
  },
];

test("the README's keys from a browser keyboard give the terminal game's screens", { concurrency: 4 }, (t) => {
  const noise = ["Shift", "Control", "Alt", "Control+1", "Alt+1", "CapsLock"];
  return eachCase(t, KEY_CASES, ({ name, start, tail, pageTail }) =>
    sameOnBothSides(7, start, tail, { noise, what: name, pageTail }),
  );
});

test("a quick match week is played to the terminal game's league table", async () => {
  // "1" switches the commentary off, from any menu; Space steps through the week.
  const week = [
    ...MAIN_MENU,
    { keys: ["1", "Enter"], wait: ["Press ESCAPE to view squad", 25] },
    { keys: ["Space"], settle: true },
    { keys: ["Space"], wait: ["League Match", 11] },
    { keys: ["Space"], wait: ["Full Time", 11] },
    { keys: ["Space"], wait: ["Man of the Match", 21] },
    { keys: ["Space"], wait: ["Scottish", 9] },
    { keys: ["Space"], wait: ["p   w   d   l   f   a  pts", 10] },
  ];
  await sameOnBothSides(3, week, [], { what: "the league table" });
});
