// Saved games in the browser: kept in its storage across a reload and a restart, refused
// saves that keep the old one, and files that move between the page and the terminal
// game byte for byte.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import {
  dump,
  rows,
  siteAndBrowser,
  launchKeeping,
  openGame,
  play,
  playInTerminal,
  scratchFolder,
  steps,
  trimmed,
} from "./harness.mjs";

const NEW_GAME_SAVED = [...steps.toNewOrRestore, ...steps.newGame, ...steps.saveGame];
const RESTORED = [...steps.toNewOrRestore, ...steps.restoreGame];

const web = siteAndBrowser();
let scratch;

before(() => {
  scratch = scratchFolder("zelvorn-web-saves-");
});

after(() => {
  fs.rmSync(scratch, { recursive: true, force: true });
});

async function statusLine(page, text) {
  await page.waitForFunction(
    (wanted) => document.getElementById("status").textContent.includes(wanted),
    text,
  );
  return page.textContent("#status");
}

async function download(page) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  return fs.readFileSync(await file.path());
}

// The saved game the page finds kept in the browser once it is loaded again.
async function keptAfterReload(page) {
  await page.reload();
  await play(page, steps.toNewOrRestore);
  return download(page);
}

test("a save is restored after a reload and after the browser is started again", async () => {
  const profile = path.join(scratch, "profile");
  let context = await launchKeeping(profile);
  let page = await openGame(context, web.site.url, 5);
  const saved = await play(page, NEW_GAME_SAVED);
  await statusLine(page, "kept in the browser");

  await page.reload();
  const reloaded = await play(page, RESTORED);
  await context.close();

  context = await launchKeeping(profile);
  page = await openGame(context, web.site.url, 5);
  const restarted = await play(page, RESTORED);
  await context.close();

  // The highlight stands where the menu was left: compare the menu's text without it.
  const menu = (lines) => trimmed(lines).map((line) => line.replace(/[»«]/g, " ").trimEnd());
  assert.deepEqual(menu(reloaded), menu(saved), dump(reloaded));
  assert.deepEqual(menu(restarted), menu(saved), dump(restarted));
});

test("a saved game moves between the page and the terminal game byte for byte", async () => {
  const context = await web.browser.newContext({ acceptDownloads: true });
  const terminalGame = playInTerminal(9, NEW_GAME_SAVED);
  let page = await openGame(context, web.site.url, 9);
  await play(page, NEW_GAME_SAVED);
  const downloaded = await download(page);
  const terminal = await terminalGame;
  assert.ok(terminal.saved, "the terminal game wrote no saved game");
  assert.ok(downloaded.equals(terminal.saved), "the downloaded saved.dat differs from the terminal game's");

  // The terminal's file, loaded from disk into a fresh page, restores the game the
  // terminal restores from it.
  const file = path.join(scratch, "saved.dat");
  fs.writeFileSync(file, terminal.saved);
  page = await openGame(await web.browser.newContext(), web.site.url, 1);
  await play(page, steps.toNewOrRestore);
  await page.setInputFiles("#upload", file);
  await statusLine(page, "Loaded saved.dat");
  const terminalRestoring = playInTerminal(1, RESTORED, file);
  const restored = await play(page, steps.restoreGame);
  const terminalRestored = await terminalRestoring;
  assert.deepEqual(trimmed(restored), trimmed(terminalRestored.screen), dump(restored));
  await context.close();
});

test("a save the browser refuses to keep is reported and the old save stays", async () => {
  const profile = path.join(scratch, "refusing");
  const context = await launchKeeping(profile);
  const page = await openGame(context, web.site.url, 6);
  await play(page, NEW_GAME_SAVED);
  await statusLine(page, "kept in the browser");
  const kept = await download(page);

  // From here the browser refuses every write to its storage, as it does when the disk
  // is full. The next save differs from the first: "1" switched the commentary off.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => {
      throw new DOMException("the disk is full", "QuotaExceededError");
    };
  });
  await play(page, [{ keys: ["1", "Enter"], wait: ["Press any key to continue", 21] }]);
  await statusLine(page, "did not keep this save");
  assert.ok(!(await download(page)).equals(kept), "the second save is the first one again");

  assert.ok((await keptAfterReload(page)).equals(kept), "the browser lost the save it had kept");
  await context.close();
});

// Each screen that names the saved game, with the save the browser keeps before it (null:
// none) and the steps to it: the page names the save as its messages do, never by the
// folder of the page's memory it is written in.
const REFUSED_RESTORE = [...steps.toNewOrRestore, { keys: ["Down", "Enter"], wait: ["Press any key to continue", 21] }];
const SCREENS_NAMING_THE_SAVE = [
  { name: "Saving Game", kept: null, steps: [...steps.toNewOrRestore, ...steps.newGame, steps.saveGame[0]] },
  { name: "Restore Game without a saved game", kept: null, steps: REFUSED_RESTORE, report: "There is no saved game" },
  { name: "Restore Game refusing a damaged save", kept: "garbage\n", steps: REFUSED_RESTORE, report: "saved.dat line 1:" },
];

test("the screens name the saved game as the page does, not by its folder", async () => {
  for (const { name, kept, steps: toScreen, report } of SCREENS_NAMING_THE_SAVE) {
    const context = await web.browser.newContext();
    const page = await openGame(context, web.site.url, 4);
    if (kept !== null) {
      // As a save kept by an earlier page that checked nothing.
      await page.evaluate((text) => window.zelvornPage.saves.writeKept(new TextEncoder().encode(text)), kept);
      await page.reload();
    }
    const shown = trimmed(await play(page, toScreen));
    assert.ok(!shown.some((line) => line.includes("/saves")), `${name}:\n${dump(shown)}`);
    assert.ok(shown.some((line) => line.trim() === "the saved game kept in the browser"), `${name}:\n${dump(shown)}`);
    if (report) assert.ok(shown.some((line) => line.includes(report)), `${name}:\n${dump(shown)}`);
    await context.close();
  }
});

async function question(page) {
  await page.waitForSelector("#question[open]");
  return page.textContent("#question-text");
}

// A page with a game saved and kept, its saved game's bytes beside it.
async function pageWithKeptSave(context, seed) {
  const page = await openGame(context, web.site.url, seed);
  await play(page, NEW_GAME_SAVED);
  await statusLine(page, "kept in the browser");
  return { page, kept: await download(page) };
}

test("a file Restore Game would refuse is reported with its line and the kept save stays", async () => {
  const context = await web.browser.newContext({ acceptDownloads: true });
  const { page, kept } = await pageWithKeptSave(context, 6);
  const lines = kept.toString("latin1").split("\n");
  const edited = [...lines.slice(0, 5), "not a number", ...lines.slice(6)].join("\n");
  // Each case: the file offered and what the report names (null: no line, it is too large).
  const cases = [
    { name: "garbage.dat", bytes: Buffer.from("garbage\n"), report: /garbage\.dat line 1:/ },
    { name: "empty.dat", bytes: Buffer.alloc(0), report: /empty\.dat line 1:/ },
    { name: "truncated.dat", bytes: kept.subarray(0, kept.length >> 1), report: /truncated\.dat line \d+:/ },
    { name: "edited.dat", bytes: Buffer.from(edited, "latin1"), report: /edited\.dat line 6:/ },
    { name: "picture.dat", bytes: Buffer.alloc(5000, 0xff), report: /cannot read picture\.dat: line 1 is longer than/ },
    { name: "huge.dat", bytes: Buffer.concat([kept, Buffer.alloc(2 << 20, 7)]), report: /far larger than a saved game/ },
  ];
  for (const { name, bytes, report } of cases) {
    await page.evaluate(() => (document.getElementById("status").textContent = ""));
    await page.setInputFiles("#upload", { name, mimeType: "application/octet-stream", buffer: bytes });
    const said = await statusLine(page, `${name} was not loaded`);
    assert.match(said, report, name);
    assert.match(said, /the saved game stays as it was/, name);
    assert.ok((await download(page)).equals(kept), `${name} replaced the saved game`);
  }
  // The next screen says nothing of a save: none was made.
  await play(page, [{ keys: ["Down"], settle: true }]);
  assert.match(await page.textContent("#status"), /was not loaded/);

  assert.ok((await keptAfterReload(page)).equals(kept), "the browser lost the save it had kept");
  await context.close();
});

test("a good file over a kept save asks first and replaces it only when told", async () => {
  const context = await web.browser.newContext({ acceptDownloads: true });
  const other = await pageWithKeptSave(await web.browser.newContext({ acceptDownloads: true }), 8);
  await other.page.context().close();
  const { page, kept } = await pageWithKeptSave(context, 6);
  const file = { name: "other.dat", mimeType: "application/octet-stream", buffer: other.kept };

  await page.setInputFiles("#upload", file);
  assert.match(await question(page), /Replace the saved game with other\.dat\?/);
  await page.click("#question-no");
  await statusLine(page, "other.dat was not loaded: the saved game stays as it was.");
  assert.ok((await download(page)).equals(kept), "the saved game was replaced though the player said no");

  await page.setInputFiles("#upload", file);
  await question(page);
  await page.click("#question-yes");
  await statusLine(page, "Loaded other.dat: choose Restore Game at the start to play it. Saved game kept in the browser.");
  assert.ok((await download(page)).equals(other.kept), "the file did not become the saved game");
  await context.close();
});

// Each case: how the browser's storage fails the page before it starts, and what the page
// then says of it.
const MISSING_STORAGE = [
  {
    name: "no IndexedDB",
    script: () => Object.defineProperty(window, "indexedDB", { value: undefined }),
    reason: "this browser has no IndexedDB",
  },
  {
    name: "an IndexedDB that never answers",
    script: () => (IDBFactory.prototype.open = () => new EventTarget()),
    reason: "did not answer",
  },
];

test("without the browser's storage the game plays, saves for the page's lifetime and says so", async () => {
  for (const { name, script, reason } of MISSING_STORAGE) {
    const context = await web.browser.newContext({ acceptDownloads: true });
    await context.addInitScript(script);
    const page = await openGame(context, web.site.url, 6);
    assert.match(await statusLine(page, "keeps no saved games"), new RegExp(reason), name);
    await play(page, NEW_GAME_SAVED);
    assert.match(await statusLine(page, "Saved for as long as the page is open"), /Download saved game keeps it/, name);
    assert.ok((await download(page)).length > 0, name);
    // Leaving now loses the save: the page asks first.
    assert.equal(await page.evaluate(() => window.zelvornPage.progressSinceSave()), true, name);
    await context.close();
  }
});

test("a save after the site's storage was cleared is kept again", async () => {
  const context = await web.browser.newContext({ acceptDownloads: true });
  const { page } = await pageWithKeptSave(context, 6);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Storage.clearDataForOrigin", { origin: web.site.url.replace(/\/$/, ""), storageTypes: "indexeddb" });
  await page.evaluate(() => (document.getElementById("status").textContent = ""));
  // "1" switches the commentary off, so that this save differs from the first.
  await play(page, [{ keys: ["1", "Enter"], wait: ["Press any key to continue", 21] }]);
  await statusLine(page, "Saved game kept in the browser.");
  const saved = await download(page);
  await play(page, [{ keys: ["Space"], wait: ["Exit", 20] }]);

  assert.ok((await keptAfterReload(page)).equals(saved), "the save after the clearing was lost");
  await context.close();
});

test("tabs of the page learn of each other's saves", async () => {
  const context = await web.browser.newContext({ acceptDownloads: true });
  const first = await openGame(context, web.site.url, 6);
  const second = await openGame(context, web.site.url, 6);
  await play(second, steps.toNewOrRestore);
  await play(first, NEW_GAME_SAVED);
  await statusLine(first, "kept in the browser");
  await statusLine(second, "Another tab of this page saved a game");
  // The tab opened before the save restores it.
  const restored = await play(second, steps.restoreGame);
  assert.ok((await download(second)).equals(await download(first)));
  assert.equal(restored[1], (await rows(first))[1], dump(restored));
  await context.close();
});

test("a save the browser refused is tried again at the next save", async () => {
  const context = await web.browser.newContext({ acceptDownloads: true });
  const { page } = await pageWithKeptSave(context, 6);
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function refuseOnce() {
      IDBObjectStore.prototype.put = put;
      throw new DOMException("the disk is full", "QuotaExceededError");
    };
  });
  await play(page, [{ keys: ["1", "Enter"], wait: ["Press any key to continue", 21] }]);
  assert.match(await statusLine(page, "did not keep this save"), /the disk is full.*the next save tries again/);
  // The highlight stays on Save Game.
  await play(page, [
    { keys: ["Space"], wait: ["Exit", 20] },
    { keys: ["Enter"], wait: ["Press any key to continue", 21] },
  ]);
  await statusLine(page, "Saved game kept in the browser.");
  const saved = await download(page);
  assert.ok((await keptAfterReload(page)).equals(saved), "the second try was not kept");
  await context.close();
});
