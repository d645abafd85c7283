// The 80 x 25 screen on the page: each row a run of spans, one span to each stretch of
// cells of one look. The game hands over the whole screen after every change, many times
// a second on its animated screens, so a row is touched only where its cells changed: a
// span keeps its element, and only its text or its colours are set anew.
//
// What a player who cannot see the screen needs is read out through a polite live region:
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

// The ends of the stretches of one look in a row of looks.
function runEnds(looks) {
  const ends = [];
  for (let column = 1; column <= COLUMNS; column++) {
    if (column === COLUMNS || looks.charCodeAt(column) !== looks.charCodeAt(column - 1)) ends.push(column);
  }
  return ends;
}

// The highlighted entry of a menu: the text between the marks on a row.
function highlightedEntry(text) {
  const match = /»(.*)«/.exec(text);
  return match ? match[1].trim() : "";
}

class ScreenView {
  constructor(element, spoken) {
    this.element = element;
    this.spoken = spoken;
    this.rows = [];
    for (let row = 0; row < ROWS; row++) {
      const rowElement = document.createElement("div");
      rowElement.textContent = " ".repeat(COLUMNS);
      element.appendChild(rowElement);
      this.rows.push({ element: rowElement, text: "", looks: "", spans: [] });
    }
    this.spokenRows = new Array(ROWS).fill("");
    this.speaking = null;
  }

  // glyphs and looks: 2000 cells row by row; a look is the text colour (128 added for
  // blink) in its low byte and the background in its high byte. Returns whether any cell
  // shows a glyph.
  draw(glyphs, looks) {
    let anything = false;
    let textChanged = false;
    for (let row = 0; row < ROWS; row++) {
      const start = row * COLUMNS;
      const text = String.fromCharCode.apply(null, glyphs.subarray(start, start + COLUMNS));
      const look = String.fromCharCode.apply(null, looks.subarray(start, start + COLUMNS));
      if (!anything && text.trim() !== "") anything = true;
      const shown = this.rows[row];
      if (shown.text === text && shown.looks === look) continue;
      if (shown.text !== text) textChanged = true;
      this.drawRow(shown, text, look);
    }
    if (textChanged) this.speakSoon();
    return anything;
  }

  drawRow(shown, text, looks) {
    const ends = runEnds(looks);
    if (shown.spans.length === 0) shown.element.replaceChildren();
    let start = 0;
    ends.forEach((end, index) => {
      let span = shown.spans[index];
      if (!span) {
        span = document.createElement("span");
        span.appendChild(document.createTextNode(""));
        shown.element.appendChild(span);
        shown.spans.push(span);
      }
      const part = text.slice(start, end);
      if (span.firstChild.data !== part) span.firstChild.data = part;
      const className = lookClass(looks.charCodeAt(start));
      if (span.className !== className) span.className = className;
      start = end;
    });
    for (const span of shown.spans.splice(ends.length)) span.remove();
    shown.text = text;
    shown.looks = looks;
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

  // Reads out the rows whose text changed since the last reading, the highlight's marks
  // left out, and the highlighted entry.
  speak() {
    const lines = [];
    let highlighted = "";
    this.rows.forEach(({ text }, row) => {
      highlighted ||= highlightedEntry(text);
      if (text === this.spokenRows[row]) return;
      this.spokenRows[row] = text;
      const plain = text.replace(/[»«]/g, " ").replace(/\s+/g, " ").trim();
      if (plain) lines.push(plain);
    });
    if (highlighted) lines.push(`Highlighted: ${highlighted}`);
    if (lines.length > 0) this.spoken.textContent = lines.join("\n");
  }
}
