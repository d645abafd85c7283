// The 80 x 25 screen on the page: each row 80 spans, one to a cell. The game hands over
// the whole screen after every change, 20 times a second on its animated screens, and
// most of what a browser spends on a page is laying out and painting what changed: so
// only the cells that changed are touched, and a cell whose colour alone changed keeps
// its text, which spares the layout.
//
// A screen reader gets the screen as 25 lines of text, kept beside the cells (which it is
// not given: 2000 of them would be read a cell at a time), and what a player who cannot
// see the screen needs is read out through a polite live region:
// the rows whose text changed, and the highlighted entry as such: a menu's (between the
// marks » and «), a Yes/No question's, the row of a table that only its colour picks out,
// or the entry a colour alone moved to.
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

// How many cells of the screen show a glyph in each look.
function glyphsByLook(rows) {
  const counts = new Map();
  for (const { cells } of rows) {
    for (const { glyph, look } of cells) if (glyph !== 32) counts.set(look, (counts.get(look) || 0) + 1);
  }
  return counts;
}

// A row's text as it is read out: the highlight's marks left out, blanks run together.
function squeezed(text) {
  return text.replace(/[»«]/g, " ").replace(/\s+/g, " ").trim();
}

// Rows of one table stand at most this far apart.
const TABLE_ROW_STEP_MOST = 3;

// The words of a screen (runs of glyphs between blanks), each with its row, its first
// column and its look (null where its glyphs differ, as a title in many colours does).
function wordsOf(rows) {
  const words = [];
  rows.forEach(({ cells }, row) => {
    let word = null;
    cells.forEach(({ glyph, look }, column) => {
      if (glyph === 32) {
        word = null;
      } else if (word === null) {
        word = { row, column, look };
        words.push(word);
      } else if (word.look !== look) {
        word.look = null;
      }
    });
  });
  return words;
}

// The columns of the screen's tables: words that start in one column on rows at an even
// step of at most TABLE_ROW_STEP_MOST, with no word starting there between them. Where
// the third word breaks the step of the first two, the second goes on with the third: so
// a table's heading, set further up than its rows are apart, stays out of its columns.
function tableColumns(words) {
  const byColumn = new Map();
  for (const word of words) {
    if (!byColumn.has(word.column)) byColumn.set(word.column, []);
    byColumn.get(word.column).push(word);
  }
  const columns = [];
  for (const column of byColumn.values()) {
    let current = [];
    for (const word of column) {
      const gap = current.length > 0 ? word.row - current[current.length - 1].row : 0;
      const step = current.length > 1 ? current[1].row - current[0].row : gap;
      if (current.length > 0 && gap <= TABLE_ROW_STEP_MOST && gap === step) {
        current.push(word);
      } else if (current.length === 2 && gap <= TABLE_ROW_STEP_MOST) {
        columns.push([current[0]]);
        current = [current[1], word];
      } else {
        columns.push(current);
        current = [word];
      }
    }
    columns.push(current);
  }
  return columns;
}

// Whether another column of the same step stands beside the column on the row and on two
// more of its rows: a table has more than one column, where words of a centred sentence
// may line up by chance with words of the lines around it.
function hasNeighbour(columns, column, row) {
  const stepOf = (words) => words[1].row - words[0].row;
  const rows = new Set(column.map((word) => word.row));
  return columns.some((other) => {
    if (other === column || other.length < 2 || stepOf(other) !== stepOf(column)) return false;
    const shared = other.filter((word) => rows.has(word.row));
    return shared.length >= 3 && shared.some((word) => word.row === row);
  });
}

// The row of a table whose cursor shows by colour alone: the one row of a column of
// three or more words whose word differs in look from all the others, which share one.
// Where columns disagree, the longest decides; a tie, or no such column, is no cursor.
function cursorRow(rows) {
  const columns = tableColumns(wordsOf(rows));
  let best = { row: -1, length: 0, tied: false };
  for (const column of columns) {
    if (column.length < 3 || column.some(({ look }) => look === null)) continue;
    const byLook = new Map();
    for (const word of column) byLook.set(word.look, [...(byLook.get(word.look) || []), word]);
    const lone = [...byLook.values()].find((same) => same.length === 1);
    if (byLook.size !== 2 || !lone) continue;
    const { row } = lone[0];
    if (!hasNeighbour(columns, column, row)) continue;
    if (column.length > best.length) best = { row, length: column.length, tied: false };
    else if (column.length === best.length && row !== best.row) best.tied = true;
  }
  return best.tied ? -1 : best.row;
}

// The row of a highlight that moved by its colour alone where the layout shows no table (a
// short menu of centred entries): with no text changed since lastLooks, one row took on
// the look that one other row gave up, and the rarer of the two looks on the screen is the
// highlight's.
function movedHighlightRow(rows, lastLooks) {
  if (!lastLooks) return -1;
  const turns = [];
  rows.forEach(({ cells }, row) => {
    let turn = null;
    cells.forEach(({ glyph, look }, column) => {
      const before = lastLooks[row][column];
      if (glyph === 32 || look === before) return;
      if (turn === null) turn = { row, from: before, to: look };
      else if (turn.from !== before || turn.to !== look) turn.mixed = true;
    });
    if (turn) turns.push(turn);
  });
  if (turns.length !== 2 || turns.some(({ mixed }) => mixed)) return -1;
  const [one, other] = turns;
  if (one.from !== other.to || one.to !== other.from) return -1;
  const counts = glyphsByLook(rows);
  const difference = (counts.get(one.to) || 0) - (counts.get(other.to) || 0);
  if (difference === 0) return -1;
  return difference < 0 ? one.row : other.row;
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
    this.spokenLooks = null;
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

  // The highlighted entry: a menu's between its marks, the answer of a Yes/No question
  // shown in the rarer of the two colours (the other is the screen's main one), or a
  // table's row picked out by its colour.
  highlighted() {
    const cellsOfLook = glyphsByLook(this.rows);
    for (const { text, cells } of this.rows) {
      const marked = markedEntry(text);
      if (marked) return marked;
      const question = /\bYes\s+No\b/.exec(text);
      if (!question) continue;
      const yes = cellsOfLook.get(cells[question.index].look);
      const no = cellsOfLook.get(cells[question.index + question[0].length - 1].look);
      if (yes !== no) return yes < no ? "Yes" : "No";
    }
    const row = cursorRow(this.rows);
    return row < 0 ? "" : squeezed(this.rows[row].text);
  }

  movedHighlight() {
    const row = movedHighlightRow(this.rows, this.spokenLooks);
    return row < 0 ? "" : squeezed(this.rows[row].text);
  }

  // Reads out the rows whose text changed since the last reading, the highlight's marks
  // left out, and the highlighted entry.
  speak() {
    const lines = [];
    this.rows.forEach(({ text }, row) => {
      if (text === this.spokenRows[row]) return;
      this.spokenRows[row] = text;
      const plain = squeezed(text);
      if (plain) lines.push(plain);
    });
    const highlighted = this.highlighted() || (lines.length === 0 ? this.movedHighlight() : "");
    this.spokenLooks = this.rows.map(({ cells }) => cells.map(({ look }) => look));
    if (lines.length === 0 && highlighted === this.spokenHighlight) return;
    this.spokenHighlight = highlighted;
    if (highlighted) lines.push(`Highlighted: ${highlighted}`);
    if (lines.length > 0) this.spoken.textContent = lines.join("\n");
  }
}
