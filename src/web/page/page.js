// The page's side of the game: draws the screen the program hands over, queues the key
// presses for it to read, and carries the saved game between the browser and files.
// What a key means is decided by the program, not here.
"use strict";

const ROWS = 25;
const COLUMNS = 80;

const screenElement = document.getElementById("screen");
const statusElement = document.getElementById("status");
const rowElements = [];
for (let row = 0; row < ROWS; row++) {
  const element = document.createElement("div");
  element.textContent = " ".repeat(COLUMNS);
  screenElement.appendChild(element);
  rowElements.push(element);
}

function say(text) {
  statusElement.textContent = text;
}

// Keys the browser keeps doing its own work for: reload, zoom, full screen, its tools,
// and Ctrl-C while there is text selected to copy.
function keptByBrowser(event) {
  if (event.metaKey) return true;
  if (["F5", "F11", "F12"].includes(event.key)) return true;
  if (!event.ctrlKey) return false;
  if (event.shiftKey && event.key.length === 1) return true;
  if (["r", "v", "+", "-", "=", "0"].includes(event.key)) return true;
  return event.key === "c" && String(window.getSelection()).length > 0;
}

const page = {
  keys: [],
  wake: null,
  over: false,
  drawn: new Array(ROWS).fill(""),
  savedGame: "",
  firstFrameAt: null,

  // glyphs and looks: 2000 cells row by row; a look is the text colour (128 added for
  // blink) in its low byte and the background in its high byte.
  draw(glyphs, looks) {
    let anything = false;
    for (let row = 0; row < ROWS; row++) {
      const start = row * COLUMNS;
      const text = String.fromCharCode.apply(null, glyphs.subarray(start, start + COLUMNS));
      const look = String.fromCharCode.apply(null, looks.subarray(start, start + COLUMNS));
      if (text.trim() !== "") anything = true;
      if (this.drawn[row] === text + look) continue;
      this.drawn[row] = text + look;
      const element = rowElements[row];
      element.replaceChildren();
      for (let column = 0; column < COLUMNS;) {
        const same = look.charCodeAt(column);
        let end = column + 1;
        while (end < COLUMNS && look.charCodeAt(end) === same) end++;
        const span = document.createElement("span");
        span.className = `f${same & 15} b${(same >> 8) & 7}` + (same & 128 ? " blink" : "");
        span.textContent = text.slice(column, end);
        element.appendChild(span);
        column = end;
      }
    }
    if (anything && this.firstFrameAt === null) this.firstFrameAt = performance.now();
  },

  takeKey() {
    return this.keys.shift();
  },

  waitForKey(milliseconds) {
    return new Promise((resolve) => {
      this.wake = resolve;
      if (milliseconds >= 0) setTimeout(resolve, milliseconds);
    });
  },

  press(event) {
    if (this.over || event.isComposing || keptByBrowser(event)) return;
    event.preventDefault();
    this.keys.push({ key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey });
    const wake = this.wake;
    this.wake = null;
    if (wake) wake();
  },

  setSavedGame(path) {
    this.savedGame = path;
  },

  storageUnavailable(reason) {
    say(`This browser does not keep saved games here (${reason}): download them to keep them.`);
  },

  savesKept(error) {
    if (error) {
      say(`The browser did not keep this save (${error}); the save it kept before stays.`);
    } else {
      say("Saved game kept in the browser.");
    }
  },

  ended(line) {
    this.over = true;
    document.getElementById("ending-text").textContent = line;
    document.getElementById("ending").hidden = false;
  },

  download() {
    if (!this.savedGame || !Module.FS.analyzePath(this.savedGame).exists) {
      say("There is no saved game yet.");
      return;
    }
    const bytes = Module.FS.readFile(this.savedGame);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "saved.dat";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  },

  async upload(file) {
    if (!this.savedGame) return;
    Module.FS.writeFile(this.savedGame, new Uint8Array(await file.arrayBuffer()));
    const error = await new Promise((done) => Module.FS.syncfs(false, done));
    say(
      `Loaded ${file.name}: choose Restore Game at the start to play it.` +
        (error ? " The browser did not keep it for the next visit." : ""),
    );
  },
};

window.addEventListener("keydown", (event) => page.press(event));
document.getElementById("restart").addEventListener("click", () => location.reload());
document.getElementById("download").addEventListener("click", (event) => {
  event.currentTarget.blur();
  page.download();
});
document.getElementById("upload").addEventListener("change", (event) => {
  const input = event.currentTarget;
  if (input.files.length > 0) page.upload(input.files[0]).finally(() => (input.value = ""));
  input.blur();
});

const seed = new URLSearchParams(location.search).get("seed");
var Module = {
  page,
  arguments: seed === null ? [] : ["--seed", seed],
  printErr: (text) => console.error(text),
  onAbort: (reason) => page.ended(`The game stopped: ${reason}`),
};
window.zelvornPage = page;
