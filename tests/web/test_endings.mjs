// The ways a run ends in the page: each leaves the last screen with a line under it and a
// button that starts the game again, and nothing of the game runs on.

import assert from "node:assert/strict";
import { test } from "node:test";

import { TIMEOUT_MS, dump, siteAndBrowser, openGame, play, rows, steps, waitFor } from "./harness.mjs";

const web = siteAndBrowser();

async function endingLine(page) {
  await page.waitForSelector("#ending:not([hidden])");
  return page.textContent("#ending-text");
}

const BLANK = new Array(25).fill(" ".repeat(80));
const EXIT = [
  ...steps.toNewOrRestore,
  ...steps.newGame,
  { keys: [...Array(8).fill("Down"), "Enter"], wait: ["Are you sure you want to exit", 12] },
  { keys: ["y", "Enter"] },
];

// Each case: the steps that end the run, the line under the screen, and the last screen
// (null: the one the steps left).
const ENDINGS = [
  { name: "Exit", steps: EXIT, line: "The game has ended.", screen: BLANK },
  { name: "Ctrl-C at a key wait", steps: [...steps.toNewOrRestore, { keys: ["C-c"] }], line: "The game has ended.", screen: BLANK },
  // The credits pass by themselves: the page's clock holds them on "Presents".
  { name: "Ctrl-C during a pause", held: ["Presents", 12], steps: [{ keys: ["C-c"] }], line: "The game has ended.", screen: BLANK },
];

// The game in a page whose clock stands still from the start: the game's pauses last
// until the test moves the clock on.
async function openHeld(context, url, seed) {
  const page = await context.newPage();
  await page.clock.install({ time: 0 });
  // Nothing runs yet, so the jump fires nothing.
  await page.clock.pauseAt(1000);
  await page.goto(`${url}?seed=${seed}`);
  return page;
}

// Moves a held clock on in steps far shorter than the game's pauses until the text shows
// on the row; the clock then holds the screen there.
async function runClockUntil(page, text, row) {
  const deadline = Date.now() + TIMEOUT_MS;
  while (!(await rows(page))[row - 1].includes(text)) {
    if (Date.now() > deadline) {
      throw new Error(`the clock ran ${TIMEOUT_MS} ms of the test's time without "${text}" on row ${row}`);
    }
    await page.clock.runFor(10);
  }
}

test("every way out shows the last screen, a line and a button that starts again", async () => {
  for (const ending of ENDINGS) {
    const context = await web.browser.newContext();
    const page = ending.held ? await openHeld(context, web.site.url, 2) : await openGame(context, web.site.url, 2);
    if (ending.held) await runClockUntil(page, ...ending.held);
    await play(page, ending.steps);
    if (ending.held) await page.clock.resume();
    assert.equal(await endingLine(page), ending.line, ending.name);
    const last = await rows(page);
    assert.deepEqual(last, ending.screen, `${ending.name}:\n${dump(last)}`);
    // Nothing reads keys any more: the page leaves them to the browser.
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => window.zelvornPage.keys.length), 0, ending.name);
    await page.click("#restart");
    await waitFor(page, "Restore Game", 13);
    await context.close();
  }
});

// Each case: what the server gives for the league file, the steps until the game reads it
// and the line that ends the run, which names the file by its address beside the page.
const DATA_FILE_FAULTS = [
  { name: "lost", answer: { status: 404 }, steps: [], line: /^The game stopped: the page could not fetch zelvor\/details\.dat from its server\.$/ },
  {
    name: "damaged",
    // Words where the transfer list's first price stands.
    answer: { status: 200, body: "word\n".repeat(900) },
    steps: [...steps.toNewOrRestore, { keys: ["Enter"] }],
    line: /^The game stopped: zelvor\/details\.dat line \d+: /,
  },
];

test("a data file the game cannot read ends the run with its reason", async () => {
  for (const { name, answer, steps: toReading, line } of DATA_FILE_FAULTS) {
    const context = await web.browser.newContext();
    const page = await context.newPage();
    await page.route("**/zelvor/details.dat", (route) => route.fulfill(answer));
    await page.goto(`${web.site.url}?seed=2`);
    await play(page, toReading);
    assert.match(await endingLine(page), line, name);
    await context.close();
  }
});

test("Ctrl-C copies selected text instead of ending the game", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 2);
  await play(page, steps.toNewOrRestore);
  await page.evaluate(() => window.getSelection().selectAllChildren(document.querySelector("#screen > div:nth-child(13)")));
  await page.keyboard.press("Control+c");
  await page.evaluate(() => window.getSelection().removeAllRanges());
  await play(page, [{ keys: ["Enter"], wait: ["Please enter your name", 12] }]);
  assert.equal(await page.isHidden("#ending"), true);
  await context.close();
});
