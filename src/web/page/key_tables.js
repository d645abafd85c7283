#!/usr/bin/env node
// Writes the page with the README's key tables in it, so that the keys listed beside the
// screen are the very ones the README gives: the tables of its "How to play" section, as
// HTML in place of the page's <!-- KEYS --> line.
//
//   node key_tables.js README.md PAGE-TEMPLATE PAGE-OUT
"use strict";

const fs = require("node:fs");

const CAPTIONS = ["Everywhere", "View Squad's commands"];

function escaped(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

// A cell of a Markdown table: `code` as a key to press.
function cellHtml(text) {
  return escaped(text.trim()).replace(/`([^`]+)`/g, "<kbd>$1</kbd>");
}

function cellsOf(line) {
  return line.trim().replace(/^\|/, "").replace(/\|$/, "").split("|");
}

function tablesOf(readme) {
  const start = readme.indexOf("\n## How to play");
  if (start < 0) throw new Error("the README has no How to play section");
  const end = readme.indexOf("\n## ", start + 1);
  const lines = readme.slice(start, end < 0 ? undefined : end).split("\n");
  const tables = [];
  for (let i = 0; i < lines.length; i++) {
    if (!lines[i].startsWith("|") || !/^\|[-| ]+\|$/.test(lines[i + 1] || "")) continue;
    const table = { head: cellsOf(lines[i]), rows: [] };
    for (i += 2; i < lines.length && lines[i].startsWith("|"); i++) table.rows.push(cellsOf(lines[i]));
    tables.push(table);
  }
  return tables;
}

function tableHtml({ head, rows }, caption) {
  const row = (cells, tag) => `<tr>${cells.map((c) => `<${tag}>${cellHtml(c)}</${tag}>`).join("")}</tr>`;
  return [
    `<table><caption>${escaped(caption)}</caption>`,
    `<thead>${row(head, "th")}</thead>`,
    `<tbody>${rows.map((cells) => row(cells, "td")).join("\n")}</tbody></table>`,
  ].join("\n");
}

const [readmePath, templatePath, outPath] = process.argv.slice(2);
const tables = tablesOf(fs.readFileSync(readmePath, "utf8"));
if (tables.length !== CAPTIONS.length) {
  throw new Error(`the README's How to play section has ${tables.length} tables, the page names ${CAPTIONS.length}`);
}
const template = fs.readFileSync(templatePath, "utf8");
if (!template.includes("<!-- KEYS -->")) throw new Error(`${templatePath} has no <!-- KEYS --> line`);
const html = tables.map((table, index) => tableHtml(table, CAPTIONS[index])).join("\n");
fs.writeFileSync(outPath, template.replace("<!-- KEYS -->", html));
