// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { parseStepper, stepBy } from './stepper';

const BODY = { min: 8, max: 16, step: 0.5 };
const MARGIN = { min: 0, max: 200, step: 4 };

describe('stepper values', () => {
  it.each([
    // [typed text, bounds, value]
    ['10.5', BODY, 10.5],
    ['10.3', BODY, 10.5],
    ['10,2', BODY, 10],
    ['3', BODY, 8],
    ['99', BODY, 16],
    ['57', MARGIN, 56],
    ['58', MARGIN, 60],
    ['-10', MARGIN, 0],
    ['', BODY, undefined],
    ['   ', BODY, undefined],
    ['abc', BODY, null],
  ] as const)('"%s" → %s', (text, bounds, value) => {
    expect(parseStepper(text, bounds)).toBe(value);
  });

  it.each([
    [10.5, 1, 11],
    [10.5, -1, 10],
    [16, 1, 16],
    [8, -1, 8],
    [undefined, 1, 8],
    [undefined, -1, 16],
  ] as const)('%s stepped by %i → %s', (value, direction, next) => {
    expect(stepBy(value, direction, BODY)).toBe(next);
  });
});
