// How the page loads and draws: the data files come while the program itself loads, the
// server compresses each file once, and a change of a few cells redraws those cells alone.

import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { test } from "node:test";
import zlib from "node:zlib";

import { openGame, play, scratchFolder, siteAndBrowser, steps } from "./harness.mjs";

const require = createRequire(import.meta.url);
const { serve } = require("../../scripts/serve-web");

const web = siteAndBrowser();
const DATA_FILES = ["details.dat", "help.txt", "tips.txt"];
const HOLD_MS = 20000;

test("the data files are fetched while the program loads", async () => {
  const context = await web.browser.newContext();
  const page = await context.newPage();
  const asked = new Set();
  page.on("request", (request) => {
    const name = new URL(request.url()).pathname.replace(/^\/zelvor\//, "");
    if (DATA_FILES.includes(name)) asked.add(name);
  });
  // The program is held until the page has asked for the data files (or long past it).
  let askedBeforeProgram = null;
  await page.route("**/zelvorn.wasm", async (route) => {
    const deadline = Date.now() + HOLD_MS;
    while (asked.size < DATA_FILES.length && Date.now() < deadline) await new Promise((done) => setTimeout(done, 20));
    askedBeforeProgram ??= [...asked].sort();
    await route.continue();
  });
  await page.goto(`${web.site.url}?seed=2`);
  await play(page, steps.toNewOrRestore);
  assert.deepEqual(askedBeforeProgram, [...DATA_FILES].sort());
  await context.close();
});

test("the server compresses each file once, and a changed file anew", async () => {
  const site = scratchFolder("zelvorn-serve-");
  const server = await serve(site, 0);
  const gzipSync = zlib.gzipSync;
  let compressions = 0;
  zlib.gzipSync = (...args) => {
    compressions++;
    return gzipSync(...args);
  };
  try {
    const file = path.join(site, "page.js");
    const url = `http://127.0.0.1:${server.address().port}/page.js`;
    const get = async () => {
      const response = await fetch(url, { headers: { "Accept-Encoding": "gzip" } });
      assert.equal(response.headers.get("content-encoding"), "gzip");
      return response.text();
    };
    fs.writeFileSync(file, "first();\n");
    assert.equal(await get(), "first();\n");
    assert.equal(await get(), "first();\n");
    assert.equal(compressions, 1);
    fs.writeFileSync(file, "second(); // longer\n");
    assert.equal(await get(), "second(); // longer\n");
    assert.equal(compressions, 2);
  } finally {
    zlib.gzipSync = gzipSync;
    await new Promise((done) => server.close(done));
    fs.rmSync(site, { recursive: true, force: true });
  }
});

test("a change of one cell redraws that cell alone", async () => {
  const context = await web.browser.newContext();
  const page = await context.newPage();
  // Without the program the page draws only what the test hands it.
  await page.route("**/zelvorn.js", (route) => route.fulfill({ status: 404 }));
  await page.goto(`${web.site.url}?seed=2`);
  const changes = await page.evaluate(() => {
    const glyphs = new Uint16Array(2000).fill(0x41);
    const looks = new Uint16Array(2000).fill(7);
    const draw = () => window.zelvornPage.draw(glyphs, looks);
    draw();
    const observer = new MutationObserver(() => {});
    // The drawn rows; the screen's text for a screen reader is kept beside them.
    for (const row of document.querySelectorAll("#screen > div")) {
      observer.observe(row, { subtree: true, childList: true, characterData: true, attributes: true });
    }
    const recordsOf = (change) => {
      change();
      draw();
      return observer.takeRecords().map((record) => record.type);
    };
    return {
      sameScreen: recordsOf(() => {}),
      oneGlyph: recordsOf(() => (glyphs[5 * 80 + 3] = 0x42)),
      oneColour: recordsOf(() => (looks[7 * 80] = 15)),
    };
  });
  assert.deepEqual(changes.sameScreen, []);
  assert.deepEqual(changes.oneGlyph, ["characterData"]);
  assert.deepEqual(changes.oneColour, ["attributes"]);
  await context.close();
});
