// The rows of the web benchmark's tables, in bench/run's columns: the
// figure, what was measured, its yardstick from the same run, their ratio,
// the goal and whether it is met; and the count of goals met over them all.

export class Tables {
  constructor() {
    this.goals = 0;
    this.met = 0;
    this.lines = [];
  }

  text(line = '') {
    this.lines.push(line);
  }

  header() {
    this.row('figure', 'measured', 'yardstick (same run)', 'ratio', 'goal', 'met');
  }

  row(figure, measured, yardstick, ratio, goal, met) {
    this.lines.push(`${figure.padEnd(49)} ${measured.padEnd(12)} ${yardstick.padEnd(38)} ${ratio.padEnd(7)} ${goal.padEnd(9)} ${met}`);
  }

  // A figure only reported; `ratio` a number, or a text for none.
  report(figure, measured, yardstick, ratio) {
    this.row(figure, measured, yardstick, typeof ratio === 'number' ? times(ratio) : ratio, 'report', '-');
  }

  // A figure with a goal: `met` says whether it is met, `goal` how it reads.
  goal(figure, measured, yardstick, ratio, goal, met) {
    this.goals++;
    if (met) this.met++;
    this.row(figure, measured, yardstick, typeof ratio === 'number' ? times(ratio) : ratio, goal, met ? 'yes' : 'NO');
  }

  toString() {
    return [...this.lines, `${this.met} of ${this.goals} goals met`].join('\n');
  }
}

export const times = (ratio) => (Number.isFinite(ratio) ? `${ratio.toFixed(2)}x` : '-');
export const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
export const MB = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
export const ms = (value) => `${value.toFixed(1)} ms`;
export const us = (milliseconds) => `${(milliseconds * 1000).toFixed(0)} us`;
export const pixels = (n) => (n >= 1e6 ? `${(n / 1e6).toFixed(1)} Mpx` : n >= 1e4 ? `${(n / 1e3).toFixed(0)} kpx` : `${n} px`);
