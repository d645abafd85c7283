// The saved game's keeping in the browser. The game writes saved.dat into a folder of the
// page's memory; the page keeps its bytes in the browser's storage (IndexedDB) and puts
// them back at the start. Storage is a guest's: it may be missing (storage switched off,
// some private windows), never answer, be cleared during play or run full, so every step
// has a time limit and every answer is told truthfully under the screen. Tabs of the page
// tell each other of their saves, so that Restore Game in any tab plays the newest one.
//
// The record is the one the page kept before (database "/saves", store "FILE_DATA", the
// file's path as the key), so that saves kept by earlier versions of the page are found.
"use strict";

const STORAGE_DATABASE = "/saves";
const STORAGE_VERSION = 21;
const STORAGE_STORE = "FILE_DATA";
// How long the browser's storage may take to answer before the page plays without it.
const STORAGE_ANSWER_MS = 4000;
const SAVES_CHANNEL = "zelvorn-saves";

function reasonOf(error) {
  return String(error?.message || error?.name || error);
}

// A request or transaction of IndexedDB as a promise that fails on its error, its abort
// or its silence.
function answered(target, doneEvent) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the browser's storage did not answer")), STORAGE_ANSWER_MS);
    const settle = (action) => (event) => {
      clearTimeout(timer);
      action(event);
    };
    target.addEventListener(doneEvent, settle(() => resolve(target.result)));
    target.addEventListener("error", settle(() => reject(target.error || new Error("refused"))));
    target.addEventListener("abort", settle(() => reject(target.error || new Error("refused"))));
  });
}

const saves = {
  fs: null,
  file: "",
  database: null, // null: saves last while the page is open
  unavailable: "", // why the browser's storage is not used
  seen: null, // the saved game's stamp when the page last looked
  kept: true, // false while the saved game differs from the one the browser keeps
  tab: Math.random().toString(36).slice(2),
  channel: null,
  onSaid: () => {},
  onKept: () => {},

  say(text) {
    this.onSaid(text);
  },

  async open() {
    let factory;
    try {
      factory = window.indexedDB;
    } catch (error) {
      throw new Error(`storage is switched off: ${reasonOf(error)}`);
    }
    if (!factory) throw new Error("this browser has no IndexedDB");
    const request = factory.open(STORAGE_DATABASE, STORAGE_VERSION);
    request.addEventListener("upgradeneeded", () => {
      if (!request.result.objectStoreNames.contains(STORAGE_STORE)) {
        request.result.createObjectStore(STORAGE_STORE);
      }
    });
    const database = await answered(request, "success");
    // Another tab, or the site's storage being cleared, may close the connection: the next
    // save opens it again.
    database.addEventListener("close", () => {
      if (this.database === database) this.database = null;
    });
    database.addEventListener("versionchange", () => database.close());
    return database;
  },

  async connection() {
    if (!this.database) this.database = await this.open();
    return this.database;
  },

  async readKept() {
    const database = await this.connection();
    const store = database.transaction(STORAGE_STORE, "readonly").objectStore(STORAGE_STORE);
    const entry = await answered(store.get(this.file), "success");
    return entry?.contents ? new Uint8Array(entry.contents) : null;
  },

  async writeKept(bytes, again = true) {
    const database = await this.connection();
    let transaction;
    try {
      transaction = database.transaction(STORAGE_STORE, "readwrite");
    } catch (error) {
      // A connection the browser closed (the site's storage cleared) before it said so:
      // a new one is opened at once.
      if (error.name !== "InvalidStateError" || !again) throw error;
      this.database = null;
      return this.writeKept(bytes, false);
    }
    transaction.objectStore(STORAGE_STORE).put({ timestamp: new Date(), mode: 0o100644, contents: bytes }, this.file);
    await answered(transaction, "complete");
  },

  stamp() {
    try {
      const status = this.fs.stat(this.file);
      return `${status.ino}:${status.mtime.getTime()}:${status.size}`;
    } catch {
      return null;
    }
  },

  exists() {
    return this.stamp() !== null;
  },

  // The saved game's bytes in the page's folder, as the game would have written them.
  place(bytes) {
    if (bytes) this.fs.writeFile(this.file, bytes);
    else if (this.exists()) this.fs.unlink(this.file);
    this.seen = this.stamp();
  },

  async mount(fs, folder, file) {
    this.fs = fs;
    this.file = file;
    fs.mkdir(folder);
    try {
      this.place(await this.readKept());
      this.listen();
    } catch (error) {
      this.database = null;
      this.unavailable = reasonOf(error);
      this.say(
        `This browser keeps no saved games for the page (${this.unavailable}): a save lasts while ` +
          `the page is open, and Download saved game keeps it.`,
      );
    }
  },

  // Saves of the page's other tabs: the newest save is the one Restore Game plays.
  listen() {
    if (typeof BroadcastChannel === "undefined") return;
    this.channel = new BroadcastChannel(SAVES_CHANNEL);
    this.channel.addEventListener("message", async ({ data }) => {
      if (data.tab === this.tab) return;
      try {
        this.place(await this.readKept());
        this.kept = true;
        this.onKept();
        this.say(
          "Another tab of this page saved a game: Restore Game plays it here too, and a save " +
            "here replaces it.",
        );
      } catch (error) {
        this.say(`Another tab of this page saved a game, which this tab cannot read (${reasonOf(error)}).`);
      }
    });
  },

  // Whether the game wrote the saved game since the last look.
  changed() {
    const now = this.stamp();
    if (now === this.seen) return false;
    this.seen = now;
    return now !== null;
  },

  // Keeps the saved game the game just wrote, and says how that went after what the
  // caller says first.
  async keep(first = "") {
    this.kept = false;
    if (this.unavailable) {
      this.say(
        first +
          `Saved for as long as the page is open: this browser keeps no saved games for it ` +
          `(${this.unavailable}). Download saved game keeps it.`,
      );
      return;
    }
    try {
      await this.writeKept(this.fs.readFile(this.file));
    } catch (error) {
      // A connection that failed may be dead (the site's storage cleared): the next save
      // opens a new one and tries again.
      this.database?.close();
      this.database = null;
      this.say(
        first +
          `The browser did not keep this save (${reasonOf(error)}): Download saved game keeps ` +
          `it, and the next save tries again.`,
      );
      return;
    }
    this.kept = true;
    this.onKept();
    this.say(`${first}Saved game kept in the browser.`);
    this.channel?.postMessage({ tab: this.tab });
  },

  // A saved game from a file, already checked, in the place of the one kept.
  async replace(bytes, first) {
    this.place(bytes);
    await this.keep(first);
  },
};
