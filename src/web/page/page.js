// The page's side of the game: draws the screen the program hands over, queues the key
// presses for it to read, carries the saved game between the browser and files, and asks
// before anything that would lose the game's progress. What a key means is decided by the
// program, not here.
"use strict";

const DATA_FILES = ["details.dat", "help.txt", "tips.txt"];
// A saved game is a few kilobytes: a file far larger is no saved game and is not read.
const LARGEST_SAVE_BYTES = 1 << 20;
// Where a file offered as a saved game is checked, apart from the saved game itself, and
// the file's name, by which the report names it (the browser program reads both there).
const CHECKED_FILE = "/tmp/offered.dat";
const CHECKED_NAME = "/tmp/offered.name";
// Glyphs smaller than this many pixels are too small to read.
const SMALLEST_FONT_PX = 9;

const element = (id) => document.getElementById(id);
const screenElement = element("screen");
const view = new ScreenView(screenElement, element("spoken"));

function say(text) {
  element("status").textContent = text;
}

// Whether the browser reports AltGr held: it types the key's third character, which goes
// to the game as typed. Chrome on Windows reports AltGr as Ctrl with Alt: a character
// other than the letter of its key is then typed with AltGr.
function typesWithAltGraph(event) {
  if (event.getModifierState?.("AltGraph")) return true;
  if (!event.ctrlKey || !event.altKey || [...event.key].length !== 1) return false;
  return !/^Key[A-Z]$/.test(event.code) || event.key.toUpperCase() !== event.code.slice(3);
}

// Keys the browser keeps doing its own work for: reload, zoom, full screen, its tools,
// the Ctrl+Shift shortcuts but Ctrl-_ (Ctrl+Shift+- on many layouts), and Ctrl-C while
// there is text selected to copy.
function keptByBrowser(event) {
  if (event.metaKey) return true;
  if (["F5", "F11", "F12"].includes(event.key)) return true;
  if (!event.ctrlKey || typesWithAltGraph(event)) return false;
  if (event.shiftKey && event.key.length === 1 && event.key !== "_") return true;
  if (["r", "v", "+", "-", "=", "0"].includes(event.key)) return true;
  return event.key === "c" && String(window.getSelection()).length > 0;
}

// A yes-or-no question on the page; Escape answers no.
function ask(question, yes, no) {
  const dialog = element("question");
  element("question-text").textContent = question;
  element("question-yes").textContent = yes;
  element("question-no").textContent = no;
  dialog.returnValue = "";
  dialog.showModal();
  return new Promise((answer) => {
    dialog.addEventListener(
      "close",
      () => {
        answer(dialog.returnValue === "yes");
        screenElement.focus();
      },
      { once: true },
    );
  });
}

// The data files are fetched at once, while the program itself loads.
const dataFetches = new Map(
  DATA_FILES.map((name) => [
    name,
    fetch(`zelvor/${name}`)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((bytes) => bytes && new Uint8Array(bytes))
      .catch(() => null),
  ]),
);

const page = {
  keys: [],
  wake: null,
  over: false,
  firstFrameAt: null,
  saves,

  dataFile(name) {
    return dataFetches.get(name) ?? Promise.resolve(null);
  },

  draw(glyphs, looks) {
    if (view.draw(glyphs, looks) && this.firstFrameAt === null) this.firstFrameAt = performance.now();
  },

  takeKey() {
    return this.keys.shift();
  },

  // A wait without a time is the game waiting for a key, which the page says.
  waitForKey(milliseconds) {
    const waiting = element("waiting");
    if (milliseconds < 0) waiting.hidden = false;
    return new Promise((resolve) => {
      this.wake = () => {
        waiting.hidden = true;
        resolve();
      };
      if (milliseconds >= 0) setTimeout(resolve, milliseconds);
    });
  },

  give(press) {
    this.keys.push(press);
    const wake = this.wake;
    this.wake = null;
    if (wake) wake();
  },

  async press(event) {
    if (this.over || event.isComposing || event.key === "Unidentified" || keptByBrowser(event)) return;
    event.preventDefault();
    const altGraph = typesWithAltGraph(event);
    const press = { key: event.key, code: event.code, ctrl: event.ctrlKey && !altGraph, alt: event.altKey && !altGraph };
    if (press.ctrl && !press.alt && event.code === "KeyC" && this.progressSinceSave()) {
      const end = await ask("End the game? What was played since the last save is lost.", "End the game", "Play on");
      if (!end) return;
    }
    this.give(press);
  },

  // Whether leaving now loses something: play since the last save, or a save the browser
  // did not keep.
  progressSinceSave() {
    if (this.over || !Module.calledRun) return false;
    return Module._zelvorn_progress_since_save() !== 0 || !saves.kept;
  },

  ended(line) {
    this.over = true;
    element("waiting").hidden = true;
    element("ending-text").textContent = line;
    element("ending").hidden = false;
  },

  download() {
    if (!saves.fs || !saves.exists()) {
      say("There is no saved game yet.");
      return;
    }
    const bytes = saves.fs.readFile(saves.file);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "saved.dat";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  },

  // A file becomes the saved game only once Restore Game would play it, and only once the
  // player agrees where it replaces one.
  async upload(file) {
    if (!saves.fs) return;
    const notLoaded = `${file.name} was not loaded`;
    const stays = saves.exists() ? "the saved game stays as it was." : "there is still no saved game.";
    if (file.size > LARGEST_SAVE_BYTES) {
      say(`${notLoaded}: at ${file.size} bytes it is far larger than a saved game; ${stays}`);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    Module.FS.writeFile(CHECKED_FILE, bytes);
    Module.FS.writeFile(CHECKED_NAME, file.name);
    const report = Module.UTF8ToString(Module._zelvorn_check_offered_save());
    Module.FS.unlink(CHECKED_FILE);
    Module.FS.unlink(CHECKED_NAME);
    if (report) {
      say(`${notLoaded} (${report}); ${stays}`);
      return;
    }
    if (saves.exists()) {
      const replace = await ask(
        `Replace the saved game with ${file.name}? The saved game is lost unless it was downloaded.`,
        "Replace it",
        "Keep the saved game",
      );
      if (!replace) {
        say(`${notLoaded}: the saved game stays as it was.`);
        return;
      }
    }
    await saves.replace(bytes, `Loaded ${file.name}: choose Restore Game at the start to play it. `);
  },
};

saves.onSaid = say;

// The game has the keys while the screen has the focus (or nothing has). F6, which the
// game never reads, moves the focus on to the page's buttons.
function gameHasKeys() {
  const active = document.activeElement;
  if (element("question").open) return false;
  return !active || active === document.body || active === screenElement || active === element("typing");
}

window.addEventListener("keydown", (event) => {
  if (!gameHasKeys()) return;
  if (event.key === "F6" && !event.ctrlKey && !event.altKey) {
    event.preventDefault();
    element("download").focus();
    return;
  }
  page.press(event);
});

window.addEventListener("beforeunload", (event) => {
  if (!page.progressSinceSave()) return;
  event.preventDefault();
  event.returnValue = "";
});

// A touch screen: the key bar sends the game's keys, and a tap on the screen brings up
// the system keyboard for a name or an amount, through an input the page keeps empty.
const typing = element("typing");
for (const button of document.querySelectorAll("#keybar button")) {
  // The key bar never takes the focus, so the system keyboard stays up while it is used.
  button.addEventListener("pointerdown", (event) => event.preventDefault());
  button.addEventListener("click", () => {
    if (page.over) return;
    page.give({ key: button.dataset.key, code: button.dataset.code || "", ctrl: false, alt: button.dataset.alt === "yes" });
  });
}
// The tap's click comes after the focus has gone to the screen.
let lastPointer = "";
screenElement.addEventListener("pointerdown", (event) => (lastPointer = event.pointerType));
screenElement.addEventListener("click", () => {
  if (lastPointer === "touch" && !page.over) typing.focus();
});
typing.addEventListener("input", (event) => {
  if (!page.over) {
    if (event.inputType === "deleteContentBackward") page.give({ key: "Backspace", code: "Backspace" });
    else if (event.inputType === "insertLineBreak") page.give({ key: "Enter", code: "Enter" });
    else for (const character of event.data || "") page.give({ key: character, code: "" });
  }
  typing.value = "";
});

// A window too small for readable glyphs says so, as the terminal game does.
function checkSize() {
  const size = parseFloat(getComputedStyle(screenElement).fontSize);
  const small = size < SMALLEST_FONT_PX;
  element("too-small").hidden = !small;
  screenElement.classList.toggle("too-small", small);
  if (small) {
    element("too-small").textContent =
      `Zelvorn needs a larger window to be read: this one is ${innerWidth} x ${innerHeight} pixels. ` +
      "Widen it, turn the device on its side, or zoom out less.";
  }
}
window.addEventListener("resize", checkSize);
checkSize();

const touchScreen = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
element("keybar").hidden = !touchScreen;

element("restart").addEventListener("click", () => location.reload());
element("download").addEventListener("click", () => {
  page.download();
  screenElement.focus();
});
element("upload").addEventListener("change", (event) => {
  const input = event.currentTarget;
  if (input.files.length > 0) page.upload(input.files[0]).finally(() => (input.value = ""));
  screenElement.focus();
});

const seed = new URLSearchParams(location.search).get("seed");
var Module = {
  page,
  arguments: seed === null ? [] : ["--seed", seed],
  printErr: (text) => console.error(text),
  onAbort: (reason) => page.ended(`The game stopped: ${reason}`),
};
window.zelvornPage = page;

// A page opened from a file cannot fetch its program or its data: it says how to serve it.
if (location.protocol === "file:") {
  page.ended(
    "This page must be served by a web server, not opened from a file: run make serve-web " +
      "in the game's folder and open http://127.0.0.1:8080/ (any static web server will do).",
  );
  element("restart").hidden = true;
} else {
  const program = document.createElement("script");
  program.src = "zelvorn.js";
  document.body.appendChild(program);
  screenElement.focus();
}
