// The 80 x 25 screen on the page: each row 80 spans, one to a cell. The game hands over
// the whole screen after every change, 20 times a second on its animated screens, and
// most of what a browser spends on a page is laying out and painting what changed: so
// only the cells that changed are touched, and a cell whose colour alone changed keeps
// its text, which spares the layout.
//
// A screen reader gets the screen as 25 lines of text, kept beside the cells (which it is
// not given: 2000 of them would be read a cell at a time), and what a player who cannot
// see the screen needs is read out through a polite live region:
// the rows whose text changed, and the highlighted entry of a menu (between the marks »
// and «) as such.
"use strict";

const ROWS = 25;
const COLUMNS = 80;
// Changes are gathered this long before they are read out, so that a screen drawn in
// several steps is read once.
const SPEAK_AFTER_MS = 200;

function lookClass(look) {
  return `f${look & 15} b${(look >> 8) & 7}` + (look & 128 ? " blink" : "");
}

// The highlighted entry of a menu: the text between the marks on a row.
function markedEntry(text) {
  const match = /»(.*)«/.exec(text);
  return match ? match[1].trim() : "";
}

class ScreenView {
  constructor(element, spoken) {
    this.element = element;
    this.spoken = spoken;
    this.rows = [];
    this.lines = document.createElement("pre");
    this.lines.className = "unseen";
    // The rows are made from their markup at once: 2000 elements made one by one would
    // hold up the first frame.
    const blankRow = `<span class="${lookClass(7)}"> </span>`.repeat(COLUMNS);
    element.insertAdjacentHTML("afterbegin", `<div aria-hidden="true">${blankRow}</div>`.repeat(ROWS));
    for (const rowElement of element.children) {
      const cells = [...rowElement.children].map((span) => ({ text: span.firstChild, span, glyph: 32, look: 7 }));
      this.rows.push({ text: " ".repeat(COLUMNS), cells });
    }
    element.appendChild(this.lines);
    this.spokenRows = new Array(ROWS).fill("");
    this.spokenHighlight = "";
    this.speaking = null;
  }

  // glyphs and looks: 2000 cells row by row; a look is the text colour (128 added for
  // blink) in its low byte and the background in its high byte. Returns whether any cell
  // shows a glyph.
  draw(glyphs, looks) {
    let anything = false;
    let textChanged = false;
    let looksChanged = false;
    for (let row = 0; row < ROWS; row++) {
      const shown = this.rows[row];
      let rowChanged = false;
      for (let column = 0, index = row * COLUMNS; column < COLUMNS; column++, index++) {
        const glyph = glyphs[index];
        const look = looks[index];
        if (glyph !== 32) anything = true;
        const cell = shown.cells[column];
        if (cell.glyph !== glyph) {
          cell.glyph = glyph;
          cell.text.data = String.fromCharCode(glyph);
          rowChanged = true;
        }
        if (cell.look !== look) {
          cell.look = look;
          looksChanged = true;
          cell.span.className = lookClass(look);
        }
      }
      if (rowChanged) {
        shown.text = String.fromCharCode.apply(null, glyphs.subarray(row * COLUMNS, (row + 1) * COLUMNS));
        textChanged = true;
      }
    }
    if (textChanged) this.lines.textContent = this.text().map((line) => line.trimEnd()).join("\n");
    // A highlight may move by its colour alone.
    if (textChanged || looksChanged) this.speakSoon();
    return anything;
  }

  text() {
    return this.rows.map((row) => row.text);
  }

  speakSoon() {
    if (this.speaking !== null) return;
    this.speaking = setTimeout(() => {
      this.speaking = null;
      this.speak();
    }, SPEAK_AFTER_MS);
  }

  // The highlighted entry: a menu's between its marks, or the answer of a Yes/No question
  // shown in the rarer of the two colours (the other is the screen's main one).
  highlighted() {
    const cellsOfLook = new Map();
    for (const { cells } of this.rows) {
      for (const { glyph, look } of cells) if (glyph !== 32) cellsOfLook.set(look, (cellsOfLook.get(look) || 0) + 1);
    }
    for (const { text, cells } of this.rows) {
      const marked = markedEntry(text);
      if (marked) return marked;
      const question = /\bYes\s+No\b/.exec(text);
      if (!question) continue;
      const yes = cellsOfLook.get(cells[question.index].look);
      const no = cellsOfLook.get(cells[question.index + question[0].length - 1].look);
      if (yes !== no) return yes < no ? "Yes" : "No";
    }
    return "";
  }

  // Reads out the rows whose text changed since the last reading, the highlight's marks
  // left out, and the highlighted entry.
  speak() {
    const lines = [];
    this.rows.forEach(({ text }, row) => {
      if (text === this.spokenRows[row]) return;
      this.spokenRows[row] = text;
      const plain = text.replace(/[»«]/g, " ").replace(/\s+/g, " ").trim();
      if (plain) lines.push(plain);
    });
    const highlighted = this.highlighted();
    if (lines.length === 0 && highlighted === this.spokenHighlight) return;
    this.spokenHighlight = highlighted;
    if (highlighted) lines.push(`Highlighted: ${highlighted}`);
    if (lines.length > 0) this.spoken.textContent = lines.join("\n");
  }
}
