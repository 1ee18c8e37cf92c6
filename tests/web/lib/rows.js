// The desktop's tables and layout, as the rows tool writes them
// (tests/web/RowsAsJson.cpp; the format is in tests/web/README.md).
import { execFileSync } from 'node:child_process';
import { settings } from './settings.js';

let rows = null;

export function loadRows() {
  rows ??= JSON.parse(execFileSync(settings.rowsTool, [], { maxBuffer: 64 << 20 }).toString('utf8'));
  return rows;
}
