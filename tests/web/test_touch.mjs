// The page on a phone or a tablet (Chromium's touch and mobile emulation): a key bar
// sends the game's keys, a tap on the screen brings up the system keyboard for typing,
// the screen takes the width on its side, and a window too small to read says so.

import assert from "node:assert/strict";
import { test } from "node:test";

import { devices } from "playwright-core";

import { openGame, play, siteAndBrowser, steps, waitFor, waitForScreen } from "./harness.mjs";

const web = siteAndBrowser();
const PHONE = devices["Pixel 5 landscape"];

const tapKey = (page, label) => page.tap(`#keybar button:text-is("${label}")`);

test("on a phone the key bar and the system keyboard play the game", async () => {
  const context = await web.browser.newContext({ ...PHONE });
  const page = await openGame(context, web.site.url, 7);
  await page.waitForSelector("#keybar:not([hidden])");
  await tapKey(page, "Esc");
  await waitFor(page, "Restore Game", 13);
  await tapKey(page, "Enter");
  await waitFor(page, "Please enter your name", 12);

  await page.tap("#screen");
  assert.equal(await page.evaluate(() => document.activeElement.id), "typing", "no system keyboard");
  await page.keyboard.insertText("Tessy");
  await tapKey(page, "⌫");
  await waitForScreen(page, (lines) => lines[12].trim() === "Tess", "the name Tess");
  await tapKey(page, "Enter");
  await waitFor(page, "Select your team", 1);
  for (const label of ["↓", "Enter"]) await tapKey(page, label);
  await waitFor(page, "Exit", 20);
  for (const label of ["↓", "↓", "↓", "Enter"]) await tapKey(page, label);
  await waitFor(page, "Press ESCAPE to exit", 25);
  // A View Squad command from the bar: the help page.
  await tapKey(page, "Help");
  await waitFor(page, "The list shows your squad by place");
  await context.close();
});

test("the screen takes the width on its side, and a window too small to read says so", async () => {
  const phone = await web.browser.newContext({ ...PHONE });
  let page = await openGame(phone, web.site.url, 7);
  await play(page, steps.toNewOrRestore);
  const width = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().width);
  assert.ok(width > PHONE.viewport.width * 0.9, `the screen is ${width} px wide on ${PHONE.viewport.width}`);
  assert.equal(await page.isHidden("#too-small"), true);
  await phone.close();

  const small = await web.browser.newContext({ viewport: { width: 320, height: 240 } });
  page = await openGame(small, web.site.url, 7);
  await page.waitForSelector("#too-small:not([hidden])");
  assert.match(await page.textContent("#too-small"), /needs a larger window.*320 x 240/);
  // Grown, the window shows the screen again.
  await page.setViewportSize({ width: 1024, height: 700 });
  await page.waitForSelector("#too-small", { state: "hidden" });
  await play(page, steps.toNewOrRestore);
  await small.close();
});
