// Saved games in the browser: kept in its storage across a reload and a restart, refused
// saves that keep the old one, and files that move between the page and the terminal
// game byte for byte.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import {
  dump,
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

  await page.reload();
  await play(page, steps.toNewOrRestore);
  assert.ok((await download(page)).equals(kept), "the browser lost the save it had kept");
  await context.close();
});
