// The page for keyboard and screen-reader players: the focus leaves the screen by a key
// the game never reads and comes back, every control is reached from the keyboard, and
// the screen and its changes are there in the accessibility tree as a screen reader gets
// it (Chromium's own, through the DevTools protocol).

import assert from "node:assert/strict";
import { test } from "node:test";

import { openGame, play, siteAndBrowser, steps } from "./harness.mjs";

const web = siteAndBrowser();

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

test("F6 moves the focus from the screen to the buttons, Tab stays the game's on the screen", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 2);
  await play(page, steps.toNewOrRestore);
  assert.equal(await focused(page), "screen");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "screen", "Tab left the screen");
  assert.match(await page.textContent("#focus-help"), /F6 moves\s+the focus/);

  await page.keyboard.press("F6");
  assert.equal(await focused(page), "download");
  // The file chooser opens from the keyboard. The browser is asked to hand the chooser
  // over before the keys that lead to it, not along with the key that opens it, so that
  // the request cannot come too late whatever the order the two are handled in.
  const chooserOpened = page.waitForEvent("filechooser");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "upload");
  await page.keyboard.press("Space");
  const chooser = await chooserOpened;
  assert.equal(await chooser.element().evaluate((input) => input.id), "upload");

  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "screen");
  await play(page, [{ keys: ["Enter"], wait: ["Please enter your name", 12] }]);
  await context.close();
});

// The accessibility tree's nodes, and the text under a node as a screen reader reads it.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textUnder = (node) => {
    if (node.ignored) return "";
    if (node.role?.value === "StaticText") return node.name.value;
    return (node.childIds || []).map((id) => textUnder(byId.get(id))).join("");
  };
  return { nodes: nodes.filter((node) => !node.ignored), textUnder };
}

const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;

async function spoken(page, wanted) {
  await page.waitForFunction((text) => document.getElementById("spoken").textContent.includes(text), wanted);
  const { nodes, textUnder } = await accessibilityTree(page);
  const live = nodes.filter((node) => property(node, "live") === "polite" && node.role.value !== "status");
  assert.equal(live.length, 1, "one polite live region for the screen");
  return textUnder(live[0]);
}

test("the screen is named in the accessibility tree and its changes are read out politely", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 2);
  await play(page, steps.toNewOrRestore);
  const { nodes, textUnder } = await accessibilityTree(page);
  const screen = nodes.find((node) => node.role.value === "application");
  assert.ok(screen, "the screen has no role");
  assert.equal(screen.name.value, "Zelvorn");
  // Its text is there as lines, not as 2000 cells.
  assert.match(textUnder(screen), /^» New Game «\nRestore Game$/m);
  assert.match(screen.description.value, /F6 moves\s+the focus/);
  assert.ok(property(screen, "focusable"), "the screen cannot take the focus");
  const upload = nodes.find((node) => node.role.value === "button" && node.name?.value === "Load saved game from a file");
  assert.ok(upload && property(upload, "focusable"), "the file chooser is not reachable");

  assert.match(await spoken(page, "Highlighted: New Game"), /New Game\nRestore Game\nHighlighted: New Game/);
  await page.keyboard.press("ArrowDown");
  const menu = await spoken(page, "Highlighted: Restore Game");
  assert.doesNotMatch(menu, /[»«]/, "the highlight's marks are read out");
  await page.keyboard.press("Enter");
  assert.match(await spoken(page, "There is no saved game"), /Press any key to continue/);

  // A Yes/No question's answer is highlighted by its colour alone.
  await play(page, [
    { keys: ["Space"], wait: ["Restore Game", 13] },
    { keys: ["Up"] },
    ...steps.newGame,
    { keys: [...Array(8).fill("Down"), "Enter"], wait: ["Are you sure you want to exit", 12] },
  ]);
  const answer = (await spoken(page, "Are you sure")).match(/Highlighted: (Yes|No)$/)?.[1];
  assert.ok(answer, "no answer highlighted");
  await page.keyboard.press(answer === "Yes" ? "ArrowRight" : "ArrowLeft");
  await spoken(page, `Highlighted: ${answer === "Yes" ? "No" : "Yes"}`);
  await context.close();
});

const TO_TRANSFER_MARKET = { keys: [...Array(4).fill("Down"), "Enter"], wait: ["Skill", 8] };
// Each case: the way from the main menu to a cursor shown by its colour alone, a text the
// screen's first reading holds, and keys, each with the row (1-based) the cursor stands on
// after it (a key of null: before any).
const COLOURED_CURSORS = [
  {
    name: "View Squad",
    steps: [{ keys: ["Down", "Down", "Down", "Enter"], wait: ["View Squad", 1] }],
    read: "Sell Player",
    moves: [[null, 4], ["ArrowDown", 5]],
  },
  { name: "Transfer Market", steps: [TO_TRANSFER_MARKET], read: "Position", moves: [[null, 10], ["ArrowDown", 11]] },
  {
    name: "a contract",
    steps: [TO_TRANSFER_MARKET, { keys: ["Enter"], wait: ["Change contract", 9] }],
    read: "Years",
    moves: [["ArrowUp", 16], ["ArrowDown", 19]],
  },
  {
    name: "Options",
    steps: [{ keys: [...Array(6).fill("Down"), "Enter"], wait: ["Options Menu", 7] }],
    read: "Match Commentary",
    moves: [["ArrowUp", 18], ["ArrowUp", 15], ["ArrowDown", 18]],
  },
];

test("a cursor shown by its colour alone is read out as the highlighted row and followed", async () => {
  for (const { name, steps: toCursor, read, moves } of COLOURED_CURSORS) {
    const context = await web.browser.newContext();
    const page = await openGame(context, web.site.url, 2);
    const lines = await play(page, [...steps.toNewOrRestore, ...steps.newGame, ...toCursor]);
    // A key before the screen's first reading would move the cursor unheard.
    await spoken(page, read);
    for (const [key, row] of moves) {
      if (key) await page.keyboard.press(key);
      const highlighted = `Highlighted: ${lines[row - 1].replace(/\s+/g, " ").trim()}`;
      assert.ok((await spoken(page, highlighted)).split("\n").includes(highlighted), `${name}: ${highlighted}`);
    }
    await context.close();
  }
});
