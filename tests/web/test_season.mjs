// A whole season in the page, played as the end-to-end season test's hurried player plays
// it in a terminal: every screen of a season and of its end, to the next season.

import assert from "node:assert/strict";
import { test } from "node:test";

import { dump, openGame, play, siteAndBrowser, steps } from "./harness.mjs";

const web = siteAndBrowser();

// The same player as the end-to-end season test's; the draws of a season hang on when
// each key comes, so the season is not held against a terminal game played beside it.
test("a whole season is played through to the next season's first week", async () => {
  const context = await web.browser.newContext();
  const page = await openGame(context, web.site.url, 11);
  const mainMenu = [...steps.toNewOrRestore, ...steps.newGame];
  const shown = await play(page, [...mainMenu, { keys: ["1"] }, { season: true }]);
  assert.match(shown[0], /\/8\/2001$/, dump(shown));
  assert.equal(shown[1].trim(), "Week 1", dump(shown));
  await context.close();
});
