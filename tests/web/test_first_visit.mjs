// A new player's first visit: a page opened from disk says how to serve it, the keys are
// listed beside the screen as the README lists them, the page says when the game waits
// for a key, and nothing that loses play since the last save happens without a question.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

import { REPO_ROOT, SITE, openGame, play, siteAndBrowser, steps, waitForScreen } from "./harness.mjs";

const web = siteAndBrowser();
const MAIN_MENU = [...steps.toNewOrRestore, ...steps.newGame];

test("a page opened from a file says that it must be served, and how", async () => {
  const context = await web.browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(SITE, "index.html")).href);
  await page.waitForSelector("#ending:not([hidden])");
  assert.match(await page.textContent("#ending-text"), /must be served by a web server.*make serve-web/);
  await context.close();
});

// The rows of the README's key tables, each as its cells' text.
function readmeKeyRows() {
  const readme = fs.readFileSync(path.join(REPO_ROOT, "README.md"), "utf8");
  const howToPlay = readme.slice(readme.indexOf("\n## How to play"), readme.indexOf("\n## Working on the code"));
  return howToPlay
    .split("\n")
    .filter((line) => line.startsWith("|") && !/^\|[-| ]+\|$/.test(line))
    .map((line) => line.slice(1, -1).split("|").map((cell) => cell.replace(/`/g, "").trim()));
}

test("the keys beside the screen are the README's, folded away until opened", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 2);
  assert.equal(await page.isVisible("#keys table"), false);
  await page.click("#keys summary");
  const shown = await page.$$eval("#keys tr", (rows) =>
    rows.map((row) => [...row.cells].map((cell) => cell.textContent.trim())),
  );
  assert.deepEqual(shown, readmeKeyRows());
  await context.close();
});

test("the page says when the game waits for a key, and not while it plays on by itself", async () => {
  const context = await web.browser.newContext();
  const page = await context.newPage();
  // The credits are held at their start: the game pauses there, it does not wait.
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(`${web.site.url}?seed=2`);
  await waitForScreen(page, (lines) => lines.some((line) => line.trim() !== ""), "the credits");
  assert.equal(await page.isVisible("#waiting"), false);
  await page.clock.resume();
  await play(page, steps.toNewOrRestore);
  await page.waitForSelector("#waiting:not([hidden])");
  assert.equal(await page.textContent("#waiting"), "The game is waiting for a key.");
  await context.close();
});

test("Ctrl-C with play since the last save asks before it ends the game", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 2);
  await play(page, MAIN_MENU);
  await page.keyboard.press("Control+c");
  await page.waitForSelector("#question[open]");
  assert.match(await page.textContent("#question-text"), /End the game\?/);
  await page.click("#question-no");
  await play(page, [{ keys: ["Down", "Down", "Down", "Enter"], wait: ["Press ESCAPE to exit", 25] }]);
  assert.equal(await page.isHidden("#ending"), true);

  await page.keyboard.press("Control+c");
  await page.click("#question-yes");
  await page.waitForSelector("#ending:not([hidden])");
  assert.equal(await page.textContent("#ending-text"), "The game has ended.");
  await context.close();
});

// Closes the page as a player closes the tab: "beforeunload" where the page asked (and was
// told to stay), "closed" where it closed without a question.
function closeTab(page) {
  const outcome = new Promise((resolve) => {
    page.once("dialog", async (dialog) => {
      await dialog.dismiss();
      resolve(dialog.type());
    });
    page.once("close", () => resolve("closed"));
  });
  return page.close({ runBeforeUnload: true }).then(() => outcome);
}

test("leaving with play since the last save asks first, and after a save does not", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 2);
  await play(page, MAIN_MENU);
  assert.equal(await closeTab(page), "beforeunload", "the page let the game go without a question");
  await play(page, steps.saveGame);
  assert.equal(await closeTab(page), "closed", "the page asked though the game was saved");
  await context.close();
});
