// Drives the browser build's page in real headless Chromium (Debian's, through
// playwright-core) for the browser tests, and plays the same steps on the terminal game
// (terminal_reference.py) to hold the page against it.
//
// The tests read ZELVORN_SITE (the built site folder) and ZELVORN_BINARY (the terminal
// game); ctest sets both. Every wait polls the page with a generous time-out.

import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { after, before } from "node:test";

import { chromium } from "playwright-core";

const require = createRequire(import.meta.url);
const { serve } = require("../../scripts/serve-web");

const HERE = path.dirname(fileURLToPath(import.meta.url));
export const REPO_ROOT = path.resolve(HERE, "..", "..");
export const SITE = process.env.ZELVORN_SITE || path.join(REPO_ROOT, "build-web", "site");
export const BINARY = process.env.ZELVORN_BINARY || path.join(REPO_ROOT, "build", "zelvorn");
const POLL_MS = 20;
export const TIMEOUT_MS = 30000;

// Chromium's own background work would only slow the tests and reach outside the machine.
const CHROMIUM_ARGS = [
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
];

export function chromiumPath() {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(folder, "chromium");
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error("chromium is not on PATH (scripts/install-deps installs it)");
}

// The site served on 127.0.0.1, for one test file.
export async function startSite() {
  const server = await serve(SITE, 0);
  return {
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

// Every browser launched, so that a test that fails half-way leaves none running.
const launched = new Set();

function keep(browser) {
  launched.add(browser);
  browser.on("close", () => launched.delete(browser));
  return browser;
}

export async function closeBrowsers() {
  await Promise.all([...launched].map((browser) => browser.close()));
}

// The site served and a browser launched before a test file's tests, both ended after
// them: the returned object holds them as site and browser.
export function siteAndBrowser() {
  const shared = {};
  before(async () => {
    shared.site = await startSite();
    shared.browser = await launch();
  });
  after(async () => {
    await closeBrowsers();
    await shared.site?.close();
  });
  return shared;
}

export async function launch() {
  return keep(await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS }));
}

// A browser whose storage lives in userDataDir, kept across a close and a new launch.
export async function launchKeeping(userDataDir) {
  return keep(
    await chromium.launchPersistentContext(userDataDir, {
      executablePath: chromiumPath(),
      args: CHROMIUM_ARGS,
      acceptDownloads: true,
    }),
  );
}

export function scratchFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

export async function rows(page) {
  return page.$$eval("#screen > div", (elements) => elements.map((e) => e.textContent));
}

export function dump(lines) {
  return lines.map((line, index) => `${String(index + 1).padStart(2)}|${line}`).join("\n");
}

// Waits until the condition holds on a settled screen: two reads in a row alike.
export async function waitForScreen(page, condition, what, timeout = TIMEOUT_MS) {
  const deadline = Date.now() + timeout;
  let previous = null;
  for (;;) {
    const lines = await rows(page);
    const same = previous !== null && lines.every((line, i) => line === previous[i]);
    if (same && condition(lines)) return lines;
    previous = lines;
    if (Date.now() > deadline) {
      throw new Error(`waited ${timeout} ms for ${what}; the screen was:\n${dump(lines)}`);
    }
    await page.waitForTimeout(POLL_MS);
  }
}

// Waits for text on a row (1-based), or anywhere without one. A page that is starting
// again may for a moment show no rows at all.
export function waitFor(page, text, row) {
  return waitForScreen(
    page,
    (lines) => (row ? Boolean(lines[row - 1]?.includes(text)) : lines.some((l) => l.includes(text))),
    `"${text}"` + (row ? ` on row ${row}` : ""),
  );
}

// tmux's key names, which the steps use, as Playwright's.
const BROWSER_KEYS = {
  Up: "ArrowUp",
  Down: "ArrowDown",
  Left: "ArrowLeft",
  Right: "ArrowRight",
  BSpace: "Backspace",
  "C-Left": "Control+ArrowLeft",
  "C-Right": "Control+ArrowRight",
  "C-c": "Control+c",
  "C-_": "Control+_",
};

export function browserKey(name) {
  if (BROWSER_KEYS[name]) return BROWSER_KEYS[name];
  if (name.startsWith("M-")) return `Alt+${name.slice(2)}`;
  return name;
}

// A key press exactly as a system reports it, where the character typed is not the one
// Playwright's keyboard gives the key ({key: "@", code: "KeyQ", ctrl, alt} for AltGr+Q
// on a German layout under Windows).
const CDP_ALT = 1;
const CDP_CTRL = 2;

async function pressAs(page, { key, code, ctrl = false, alt = false }) {
  const cdp = await page.context().newCDPSession(page);
  const modifiers = (ctrl ? CDP_CTRL : 0) | (alt ? CDP_ALT : 0);
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key, code, text: key, modifiers });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key, code, modifiers });
  await cdp.detach();
}

// Plays steps ({keys, as, text, wait, settle, season}) on the page, as terminal_reference.py
// does on the terminal game (which has no "as": presses as pressAs gives them). Between the
// keys of a step the page also gets presses that mean nothing to the game when noise is
// set, which must change nothing.
export async function play(page, steps, { noise = [] } = {}) {
  for (const step of steps) {
    for (const key of step.keys || []) {
      for (const extra of noise) await page.keyboard.press(extra);
      await page.keyboard.press(browserKey(key));
    }
    for (const press of step.as || []) await pressAs(page, press);
    if (step.text) await page.keyboard.type(step.text);
    if (step.wait) await waitFor(page, step.wait[0], step.wait[1]);
    if (step.settle) await settled(page);
    if (step.season) await playSeason(page);
  }
  return rows(page);
}

// The hurried player of the end-to-end season test (tests/e2e/test_seasons.py), on the
// page: from the main menu, "Play Match" week after week, the first answer (Enter) to
// every Yes/No question and Space on every other screen, until the main menu shows an
// earlier week than the last: the next season's first.
const SEASON_MS = 900000;
const NEXT_SCREEN_MS = 3000;

function menuShown(lines) {
  return lines[11].slice(29, 50).trim() === "Play Match" && lines[19].slice(29, 50).trim() === "Exit";
}

function asksYesOrNo(lines) {
  return lines.some((line) => line.slice(35, 38) === "Yes" && line.slice(41, 43) === "No");
}

async function playSeason(page) {
  const deadline = Date.now() + SEASON_MS;
  let lines = await waitForScreen(page, menuShown, "the main menu");
  let lastWeek = 1;
  while (Date.now() < deadline) {
    if (menuShown(lines)) {
      const week = Number(lines[1].trim().split(/\s+/).pop());
      if (week < lastWeek) return;
      lastWeek = week;
      await page.keyboard.press("Enter");
    } else {
      await page.keyboard.press(asksYesOrNo(lines) ? "Enter" : "Space");
    }
    const before = lines;
    try {
      lines = await waitForScreen(
        page,
        (now) => now.some((line, i) => line !== before[i]),
        "the next screen",
        NEXT_SCREEN_MS,
      );
    } catch {
      lines = await rows(page); // two screens alike in a row: answer this one again
    }
  }
  throw new Error(`the season did not end in ${SEASON_MS} ms:\n${dump(lines)}`);
}

// How long a screen must stay as it is to count as the one the keys lead to, where no
// text says that the game is waiting.
const SETTLE_MS = 800;

export async function settled(page) {
  let lines = await rows(page);
  let since = Date.now();
  const deadline = since + TIMEOUT_MS;
  while (Date.now() - since < SETTLE_MS) {
    await page.waitForTimeout(POLL_MS);
    const now = await rows(page);
    if (now.some((line, i) => line !== lines[i])) {
      lines = now;
      since = Date.now();
    }
    if (Date.now() > deadline) throw new Error(`the screen never settled:\n${dump(lines)}`);
  }
  return lines;
}

// The terminal game after the same steps: its last screen and saved.dat (a Buffer or
// null). A savedGame file given is its saved.dat from the start. The terminal game runs
// while the page is driven, so the two go side by side.
export function playInTerminal(seed, steps, savedGame) {
  const script = path.join(HERE, "terminal_reference.py");
  const args = [script, BINARY, String(seed), ...(savedGame ? [savedGame] : [])];
  return new Promise((resolve, reject) => {
    const child = spawn("python3", args, { stdio: ["pipe", "pipe", "pipe"] });
    let output = "";
    let errors = "";
    child.stdout.on("data", (data) => (output += data));
    child.stderr.on("data", (data) => (errors += data));
    child.on("error", reject);
    child.on("close", (status) => {
      if (status !== 0) {
        reject(new Error(`the terminal game failed:\n${errors}`));
        return;
      }
      const { screen, saved } = JSON.parse(output);
      resolve({ screen, saved: saved === null ? null : Buffer.from(saved, "base64") });
    });
    child.stdin.end(JSON.stringify(steps));
  });
}

// Rows as tmux shows them: without the spaces at their ends.
export function trimmed(lines) {
  return lines.map((line) => line.trimEnd());
}

// The steps the tests share.
export const steps = {
  // The credits pass by themselves, so a step that waited to see them would lose the race
  // on a slow machine: Escape skips them if they still run, and the menu ignores it after.
  toNewOrRestore: [{ keys: ["Escape"], wait: ["Restore Game", 13] }],
  newGame: [
    { keys: ["Enter"], wait: ["Please enter your name", 12] },
    { text: "Tess Tester" },
    { keys: ["Enter"], wait: ["Select your team", 1] },
    { keys: ["Down", "Enter"], wait: ["Exit", 20] },
  ],
  restoreGame: [{ keys: ["Down", "Enter"], wait: ["Exit", 20] }],
  // From the main menu, with the highlight on Play Match: Save Game is the eighth entry.
  saveGame: [
    { keys: ["Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"], wait: ["Press any key to continue", 21] },
    { keys: ["Space"], wait: ["Exit", 20] },
  ],
};

export async function openGame(context, url, seed) {
  const page = await context.newPage();
  await page.goto(`${url}?seed=${seed}`);
  return page;
}
